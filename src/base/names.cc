/*
 * Rewrites names in place, one byte for one byte, so a name keeps its length and fits the buffer
 * it came in.
 */
#include "base/names.h"

char* lower_slash(char* s, TextEncoding enc) {
  for (char* p = s; *p != '\0'; p += char_len(p, enc)) {
    if (*p == '\\')
      *p = '/';
    else
      *p = ascii_lower(*p);
  }
  return s;
}

char* upper_backslash(char* s) {
  for (char* p = s; *p != '\0'; p += char_len(p)) {
    if (*p >= 'a' && *p <= 'z')
      *p = static_cast<char>(*p - 'a' + 'A');
    else if (*p == '/')
      *p = '\\';
  }
  return s;
}

#include "front/names.h"

namespace {

// Calls fn(p) for every single byte of s, passing over double-byte
// characters whole.  A lead byte just before the NUL counts as single.
template <typename Fn>
void walk_single_bytes(const char* s, Fn fn) {
  for (const char* p = s; *p != '\0'; ++p) {
    if (is_dbcs_lead(static_cast<unsigned char>(*p)) && p[1] != '\0') {
      ++p;
      continue;
    }
    fn(p);
  }
}

}  // namespace

char* lower_slash(char* s) {
  walk_single_bytes(s, [](const char* cp) {
    char* p = const_cast<char*>(cp);
    if (*p >= 'A' && *p <= 'Z')
      *p = static_cast<char>(*p - 'A' + 'a');
    else if (*p == '\\')
      *p = '/';
  });
  return s;
}

char* upper_backslash(char* s) {
  walk_single_bytes(s, [](const char* cp) {
    char* p = const_cast<char*>(cp);
    if (*p >= 'a' && *p <= 'z')
      *p = static_cast<char>(*p - 'a' + 'A');
    else if (*p == '/')
      *p = '\\';
  });
  return s;
}

size_t base_name_offset(const char* s) {
  size_t offset = 0;
  walk_single_bytes(s, [&](const char* p) {
    if (*p == '/' || *p == '\\' || *p == ':')
      offset = static_cast<size_t>(p - s) + 1;
  });
  return offset;
}

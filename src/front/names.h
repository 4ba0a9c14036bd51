// Byte-level name helpers shared by every part of the program.  Names are
// byte strings that may hold Shift JIS double-byte characters; the walks
// here never split such a character or take its second byte for a letter
// or a separator.
#ifndef ZARN_FRONT_NAMES_H_
#define ZARN_FRONT_NAMES_H_

#include <cstddef>

// First byte of a Shift JIS double-byte character: 0x81-0x9F, 0xE0-0xFC.
inline bool is_dbcs_lead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Second byte of a Shift JIS double-byte character: 0x40-0x7E, 0x80-0xFC.
inline bool is_dbcs_trail(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// 'A'-'Z' to lower case and '\' to '/', in place; answers s.
char* lower_slash(char* s);

// 'a'-'z' to upper case and '/' to '\', in place; answers s.
char* upper_backslash(char* s);

// The offset just behind the last '/', '\' or ':' of s, or 0.
size_t base_name_offset(const char* s);

#endif  // ZARN_FRONT_NAMES_H_

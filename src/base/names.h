// Byte-level name helpers shared by every part of the program.  Names are
// byte strings that may hold characters of more than one byte; the walks
// here step with char_len, so they never split such a character or take
// one of its later bytes for a letter or a separator.
#ifndef ZARN_BASE_NAMES_H_
#define ZARN_BASE_NAMES_H_

#include <cstddef>

#include "platform/platform.h"  // char_len, base_name_offset

// 'A'-'Z' to lower case and '\' to '/', in place; answers s.  A member
// name is walked by its stored encoding, everything else by the host's.
char* lower_slash(char* s, TextEncoding enc = host_encoding);

// 'a'-'z' to upper case and '/' to '\', in place; answers s.
char* upper_backslash(char* s);

#endif  // ZARN_BASE_NAMES_H_

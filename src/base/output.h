// Writing messages.  Everything goes out as plain strings, piece by piece;
// nothing passes through a format string.
#ifndef ZARN_BASE_OUTPUT_H_
#define ZARN_BASE_OUTPUT_H_

#include <cstdio>

// Writes s unchanged.
void put_text(FILE* stream, const char* s);

// Writes the English or the Japanese (Shift JIS) text of a message pair,
// as OPT_JAPANESE stands now.
void put_pair(FILE* stream, const char* english, const char* japanese);

// Writes a file or member name with every control byte (0x00-0x1F, 0x7F)
// shown as '?', so that a name cannot drive the terminal.
void put_name(FILE* stream, const char* name);

#endif  // ZARN_BASE_OUTPUT_H_

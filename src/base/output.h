// Writing messages.  Everything goes out as plain strings, piece by piece;
// nothing passes through a format string.  On a UTF-8 host the Japanese
// texts and the member names stored in Shift JIS are converted as they
// are written; elsewhere the bytes go out as they are, save to a console
// that shows characters, which is given what they spell.
#ifndef ZARN_BASE_OUTPUT_H_
#define ZARN_BASE_OUTPUT_H_

#include <cstddef>
#include <cstdio>

// Writes s unchanged.
void put_text(FILE* stream, const char* s);

// Writes the English or the Japanese (Shift JIS) text of a message pair,
// as OPT_JAPANESE stands now.
void put_pair(FILE* stream, const char* english, const char* japanese);

// Writes a name of the host (an argument, a name on disk) with every
// control character (0x00-0x1F, 0x7F, and on a UTF-8 host U+0080-U+009F)
// and every byte that is no UTF-8 on a UTF-8 host shown as '?', so that a
// name cannot drive the terminal.
void put_name(FILE* stream, const char* name);

// Writes a member name as the archive stores it, as put_name does, after
// decoding a name that is not UTF-8 as Shift JIS on a UTF-8 host.
void put_member_name(FILE* stream, const char* name);

// The columns put_name fills with name: its bytes, or on a UTF-8 host its
// characters by their width (wide East Asian ones count two).
size_t name_columns(const char* name);

#endif  // ZARN_BASE_OUTPUT_H_

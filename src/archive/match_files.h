// MATCHFILE patterns: 8.3 names in a fixed-width form, compared field by
// field with '?' for one byte and '*' for the rest of a field.
#ifndef ZARN_ARCHIVE_MATCH_FILES_H_
#define ZARN_ARCHIVE_MATCH_FILES_H_

#include <cstdint>

// Bytes 0-7 the base field, byte 8 the dot (never compared), bytes 9-11
// the extension field, byte 12 NUL.
struct PaddedName {
  char text[13];
};

// The MATCHFILE patterns in padded form, filled while the options are
// parsed; a member counts when it matches one of them.
constexpr int MAX_MATCHES = 16;
extern PaddedName match_table[MAX_MATCHES];
extern int16_t match_count;

// On a UTF-8 host, each pattern that holds other than ASCII also in its
// Shift JIS form, for the members stored so; empty where it has none.
extern PaddedName match_table_cp932[MAX_MATCHES];

// Rewrites the NUL-terminated name of at most 12 bytes in buf (room for
// 13) into its padded form, in place; answers buf.
char* pad_name(char* buf);

// Writes the padded form of name, a last path component of any length,
// into out.  A name of at most 12 bytes is padded by pad_name; a longer
// one from its own parts: the base field is the first 8 bytes before its
// first '.', the extension field the first 3 bytes after it.
void make_padded(const char* name, PaddedName* out);

// 1 when the padded name matches the padded pattern, else 0.
int padded_match(const char* name, const char* pattern);

// 1 when an entry of match_table matches every name: one with '*' at the
// head of both fields, as the default "*.*"; else 0.
int takes_every_name();

// 1 when the last component of the member name (already lower-cased)
// matches an entry of match_table, else 0.  The name is walked and
// compared in its stored encoding.
int matches_any(const char* name);

#endif  // ZARN_ARCHIVE_MATCH_FILES_H_

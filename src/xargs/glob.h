// Expanding a wild word into the existing path names it matches.
#ifndef ZARN_XARGS_GLOB_H_
#define ZARN_XARGS_GLOB_H_

#include "base/state.h"
#include "platform/platform.h"
#include "xargs/arg_list.h"

// Names enough to make parsing end in its error for too many files,
// whatever the options around them: every found name is a file name, save
// one that a -t just before may take as its value.
constexpr int ENOUGH_NAMES = MAX_FILES + 2;

// Lower-cases 'A'-'Z' in place, passing over characters of more than one
// byte; answers s.
char* xargs_strlwr(char* s);

// The directory search: with a path, a new search of the directory part
// of path, yielding the kinds mask admits; with null, the next entry of
// the search in rec.  Answers the entry's name inside rec, or null.
char* xargs_find(const char* path, unsigned mask, FindRecord* rec);

// Appends to list the names that pattern (a pattern copy, BRACE_MARK for
// an active '{') matches, in the order the searches yield them, each a
// heap string of its own.  A folder that the search is already inside is
// not entered again.  pos is null on the top-level call and
// otherwise a position inside the current expansion buffer.  The pattern
// is cut while it is searched and restored when the answer is 0.
// Answers 0; 1 when the search stopped because this word alone had found
// ENOUGH_NAMES names; or -1 for a malformed component.
int xargs_glob(char* pattern, char* pos, ArgList* list);

#endif  // ZARN_XARGS_GLOB_H_

// Expanding a wild word into the existing path names it matches.
#ifndef ZARN_XARGS_GLOB_H_
#define ZARN_XARGS_GLOB_H_

#include <cstddef>

#include "platform/platform.h"

// The directory search: with a path, a new search; with null, the next
// entry.  Answers the entry's name inside rec, or null.
char* xargs_find(const char* path, unsigned mask, FindRecord* rec);

// Appends to *argv the names that pattern (a pattern copy, BRACE_MARK for
// an active '{') matches.  pos is null on the top-level call.  Answers 0,
// or -1 for a malformed component.
int xargs_glob(char* pattern, char* pos, char*** argv, int* argc,
               unsigned* capacity);

#endif  // ZARN_XARGS_GLOB_H_

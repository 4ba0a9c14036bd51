// Matching one directory entry's name against one wildcard component.
#ifndef ZARN_XARGS_MATCH_H_
#define ZARN_XARGS_MATCH_H_

// Stands for an active '{' in a word's pattern copy.
constexpr char BRACE_MARK = 0x7F;

// '*' any run of characters but '.', '?' one character but '.', '.' a dot
// or the name's end, [...] a class (ranges, '^' negates), BRACE_MARK a
// group of alternatives of which the longest wins.  ASCII letters fold;
// a character of more than one byte (a valid Shift JIS pair, or a UTF-8
// sequence on a UTF-8 host) counts as one.  Answers 1 on a match, 0 on
// none, -1 for a malformed class or group that matching reached.
// Takes time in proportion to the pattern's length times the name's, and
// stack space that does not grow with either.
int xargs_match(const char* name, const char* pattern);

#endif  // ZARN_XARGS_MATCH_H_

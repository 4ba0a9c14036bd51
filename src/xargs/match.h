// Matching one directory entry's name against one wildcard component.
#ifndef ZARN_XARGS_MATCH_H_
#define ZARN_XARGS_MATCH_H_

// 1 on a match, 0 on none, -1 for a malformed pattern.
int xargs_match(const char* name, const char* pattern);

#endif  // ZARN_XARGS_MATCH_H_

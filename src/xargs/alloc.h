// The argument layer's allocation, which never answers null, and its
// fatal exit.
#ifndef ZARN_XARGS_ALLOC_H_
#define ZARN_XARGS_ALLOC_H_

#include <cstddef>

// Writes "xargs: " and msg to handle 2 unbuffered, then exits with status 1.
[[noreturn]] void xargs_fatal(const char* msg);

// malloc and realloc that end the program with "not enought mem" instead
// of answering null.
void* xargs_malloc(size_t size);
void* xargs_realloc(void* block, size_t size);

#endif  // ZARN_XARGS_ALLOC_H_

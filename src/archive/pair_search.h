// Finding where a two-byte sequence first begins in a block of bytes, as
// fast as the processor allows: the self-extractor scan looks for the
// start of a method id over whole files.
#ifndef ZARN_ARCHIVE_PAIR_SEARCH_H_
#define ZARN_ARCHIVE_PAIR_SEARCH_H_

#include <cstddef>

// The least i < n with p[i] == a and p[i + 1] == b, or n when there is
// none.  p[n] must be readable: it is the second byte of the last pair.
size_t find_pair(const unsigned char* p, size_t n, unsigned char a, unsigned char b);

// The same search done each of the ways this processor has, from way 0
// (plain bytes) to find_pair_ways() - 1 (the one find_pair takes); for
// tests, which hold every way against the plain one.
int find_pair_ways();
size_t find_pair_way(int way, const unsigned char* p, size_t n, unsigned char a, unsigned char b);

#endif  // ZARN_ARCHIVE_PAIR_SEARCH_H_

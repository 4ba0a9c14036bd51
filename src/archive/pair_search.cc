#include "archive/pair_search.h"

#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__)
#define ZARN_PAIR_SEARCH_X86 1
#include <immintrin.h>
#endif

namespace {

using Search = size_t (*)(const unsigned char*, size_t, unsigned char, unsigned char);

// memchr for the first byte, then a look at the second.  Where the first
// byte is common, the calls cost more than the search.
size_t find_pair_plain(const unsigned char* p, size_t n, unsigned char a, unsigned char b) {
  size_t i = 0;
  while (i < n) {
    const void* hit = std::memchr(p + i, a, n - i);
    if (hit == nullptr) return n;
    i = static_cast<size_t>(static_cast<const unsigned char*>(hit) - p);
    if (p[i + 1] == b) return i;
    ++i;
  }
  return n;
}

#ifdef ZARN_PAIR_SEARCH_X86

// The vector ways compare the pair as one little-endian 16-bit word, at
// even and at odd offsets, so that every start is tested; a block that
// holds a pair is then looked at again byte by byte.
short pair_word(unsigned char a, unsigned char b) {
  return static_cast<short>(a | b << 8);
}

__attribute__((target("avx2"))) __m256i word_hits_avx2(const unsigned char* p, __m256i pair) {
  return _mm256_cmpeq_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), pair);
}

__attribute__((target("avx2"))) size_t find_pair_avx2(const unsigned char* p, size_t n,
                                                       unsigned char a, unsigned char b) {
  const __m256i pair = _mm256_set1_epi16(pair_word(a, b));
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    __m256i hits = _mm256_or_si256(
        _mm256_or_si256(word_hits_avx2(p + i, pair), word_hits_avx2(p + i + 1, pair)),
        _mm256_or_si256(word_hits_avx2(p + i + 32, pair), word_hits_avx2(p + i + 33, pair)));
    if (!_mm256_testz_si256(hits, hits)) break;
  }
  return i + find_pair_plain(p + i, n - i, a, b);
}

__attribute__((target("avx512bw"))) __mmask32 word_hits_avx512(const unsigned char* p,
                                                               __m512i pair) {
  return _mm512_cmpeq_epi16_mask(_mm512_loadu_si512(p), pair);
}

__attribute__((target("avx512bw"))) size_t find_pair_avx512(const unsigned char* p, size_t n,
                                                             unsigned char a, unsigned char b) {
  const __m512i pair = _mm512_set1_epi16(pair_word(a, b));
  size_t i = 0;
  for (; i + 128 <= n; i += 128)
    if ((word_hits_avx512(p + i, pair) | word_hits_avx512(p + i + 1, pair) |
         word_hits_avx512(p + i + 64, pair) | word_hits_avx512(p + i + 65, pair)) != 0)
      break;
  return i + find_pair_plain(p + i, n - i, a, b);
}

#endif

// The ways this processor has, the fastest last.
struct Ways {
  Search way[3];
  int count;
};

Ways known_ways() {
  Ways w = {{find_pair_plain}, 1};
#ifdef ZARN_PAIR_SEARCH_X86
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) w.way[w.count++] = find_pair_avx2;
  if (__builtin_cpu_supports("avx512bw")) w.way[w.count++] = find_pair_avx512;
#endif
  return w;
}

const Ways& ways() {
  static const Ways w = known_ways();
  return w;
}

}  // namespace

size_t find_pair(const unsigned char* p, size_t n, unsigned char a, unsigned char b) {
  const Ways& w = ways();
  return w.way[w.count - 1](p, n, a, b);
}

int find_pair_ways() { return ways().count; }

size_t find_pair_way(int way, const unsigned char* p, size_t n, unsigned char a, unsigned char b) {
  return ways().way[way](p, n, a, b);
}

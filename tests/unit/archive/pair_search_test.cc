#include "archive/pair_search.h"

#include <gtest/gtest.h>

#include <string>

namespace {

size_t plain_find(const std::string& s, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (s[i] == '-' && s[i + 1] == 'l') return i;
  return n;
}

TEST(PairSearch, EveryWayFindsTheFirstPair) {
  // Lengths around the vector steps, a pair at every place, behind first
  // bytes that lead nowhere, and one whose second byte lies just past the
  // searched starts.
  for (int way = 0; way < find_pair_ways(); ++way) {
    for (size_t n : {0, 1, 2, 63, 64, 65, 127, 128, 129, 255, 256, 300}) {
      for (size_t at = 0; at <= n; ++at) {
        for (const char* filler : {"x", "-", "l-"}) {
          std::string s;
          while (s.size() < n + 1) s += filler;
          if (at < n) s.replace(at, 2, "-l");
          s.resize(n + 1);
          const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
          ASSERT_EQ(find_pair_way(way, p, n, '-', 'l'), plain_find(s, n))
              << "way " << way << ", n " << n << ", pair at " << at << ", filler " << filler;
        }
      }
    }
  }
  EXPECT_EQ(find_pair(reinterpret_cast<const unsigned char*>("ab-lx"), 4, '-', 'l'), 2u);
}

}  // namespace

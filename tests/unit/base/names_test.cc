#include "base/names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string lower(std::string s) { return lower_slash(s.data()); }
std::string upper(std::string s) { return upper_backslash(s.data()); }

TEST(Names, CaseAndSeparators) {
  struct Case {
    const char* in;
    const char* lower;
    const char* upper;
  } cases[] = {
      {"A:\\BIN\\ZARN.EXE", "a:/bin/zarn.exe", "A:\\BIN\\ZARN.EXE"},
      {"dir/Sub/x.lzh", "dir/sub/x.lzh", "DIR\\SUB\\X.LZH"},
      // 0x95 0x5C is one character: its second byte is no separator.
      {"\x95\x5C" "A", "\x95\x5C" "a", "\x95\x5C" "A"},
      // 0x83 0x41 keeps its letter-coded second byte.
      {"\x83\x41" "B", "\x83\x41" "b", "\x83\x41" "B"},
      // A lead byte just before the end counts as a single byte.
      {"A\x83", "a\x83", "A\x83"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lower(c.in), c.lower) << c.in;
    EXPECT_EQ(upper(c.in), c.upper) << c.in;
  }
}

TEST(Names, BaseNameOffset) {
  struct Case {
    const char* in;
    size_t offset;
  } cases[] = {
      {"foo.lzh", 0},
      {"c:foo.lzh", 2},
      {"c:/arc/foo.lzh", 7},
      {"a\\b/c", 4},
      {"dir/", 4},
      {"\x95\x5C" "x", 0},
      {"d/\x95\x5C", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(base_name_offset(c.in), c.offset) << c.in;
}

}  // namespace

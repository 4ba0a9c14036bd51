#include "xargs/match.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scopes.h"

namespace {

// In these patterns '{' stands for BRACE_MARK.
std::string marked(const char* pattern) {
  std::string s = pattern;
  for (char& c : s)
    if (c == '{') c = BRACE_MARK;
  return s;
}

struct Case {
  const char* pattern;
  const char* name;
  int result;
};

TEST(Match, WorkedExamples) {
  const Case cases[] = {
      {"*.*", "ABC.TXT", 1},
      {"*.*", "README", 1},
      {"*.*", "A.B.C", 0},
      {"*", "README", 1},
      {"*", "ABC.TXT", 0},
      {"*.", "README", 1},
      {"*.", "ABC.TXT", 0},
      {"abc.*", "ABC", 1},
      {"abc.?", "ABC", 0},
      {"a?", "A", 0},
      {"a?.c", "AB.C", 1},
      {"a?.c", "A.C", 0},
      {"*b*", "ABC.TXT", 0},
      {"*b*.*", "ABC.TXT", 1},
      {"[a-c]bc", "ABC", 1},
      {"[^a-c]bc", "XBC", 1},
      {"[^a-c]bc", "ABC", 0},
      {"[]a]bc", "]BC", 1},
      {"[a-]bc", "-BC", 1},
      {"[a-c-e]", "E", 1},
      {"[a-c-e]", "D", 0},
      {"[abc", "ABC", -1},
      {"[a.]bc", "ABC", -1},
      {"[^]bc", "]BC", -1},
      {"[^a", "A", -1},
      {"{a,ab}c", "ABC", 1},
      {"{a,ab}bc", "ABC", 0},
      {"{ab,abc}d", "ABCD", 1},
      {"{a,}bc", "ABC", 1},
      {"{,a}bc", "ABC", 0},
      {"{,a}bc", ",ABC", 1},
      {"{}}bc", "}BC", 1},
      {"{a*,b}bc", "ABC", 0},
      {"{a*,b}bc", "A*BC", 1},
      {"a{.}c", "A.C", 0},
      {"{a", "ABC", -1},
      {"{a.b}c", "ABC", -1},
      {"x{a", "ABC", 0},
      {"*x[ab", "XYZ", -1},
      // Double-byte characters count as one and are never folded.
      {"?x", "\x83\x41x", 1},
      {"\x83\x61x", "\x83\x41x", 0},
      {"[\x83\x40-\x83\x50]x", "\x83\x41x", 1},
      {"?x", "\x83x", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(xargs_match(c.name, marked(c.pattern).c_str()), c.result)
        << "pattern " << c.pattern << " name " << c.name;
}

TEST(Match, EdgeCases) {
  const Case cases[] = {
      // Empty name and empty pattern.
      {"", "", 1},
      {"", "A", 0},
      {"*", "", 1},
      {".", "", 1},
      {"?", "", 0},
      // '.' alone: one dot, or the end.
      {".", ".", 1},
      {".", "..", 0},
      {".", "A", 0},
      // '*' never takes the dot, and a pattern without one needs a name
      // without one.
      {"*c", "AB.C", 0},
      {"a*", "A.", 0},
      {"*.c", "AB.C", 1},
      {"*?", "", 0},
      // Malformed parts count only when matching reaches them with a
      // character of the name left.
      {"a{b", "A", 0},
      {"a[b", "A", 0},
      {"a[b", "A.X", 0},
      {"a{b", "A.X", 0},
      {"[b", "A", -1},
      {"[^a", "B", -1},
      {"[a-", "A", -1},
      {"[a-.]", "A", -1},
      {"x*[", "XYZ", -1},
      {"*.[", "A", 0},
      // A -1 found after a hit in the same class or group still counts.
      {"[a", "A", -1},
      {"{a,b", "A", -1},
      // Bounds fold one by one: Z-a folds to the empty range z-a.
      {"[Z-a]", "Z", 0},
      {"[Z-a]", "_", 0},
      {"[A-Z]", "Q", 1},
      {"[A-Z]", "q", 1},
      {"[a-z]", "Q", 1},
      // Folding is ASCII only.
      {"\xe4", "\xc4", 0},
      // Constructs' characters outside them are ordinary.
      {"a]b", "A]B", 1},
      {"a,b}", "A,B}", 1},
      {"^-", "^-", 1},
      {"{a}", "A", 1},
      // Literal class members: '*', '?', '{' inside a class.
      {"[*?]", "?", 1},
      {"[*?]", "A", 0},
      // Longest alternative wins, and the choice is final.
      {"{a,ab}*", "AB", 1},
      {"{a,ab}b", "AB", 0},
      {"{ab,a}", "AB", 1},
      // Trail bytes 0x5D ']' and 0x7D '}' belong to their character.
      {"[\x83\x5D]", "\x83\x5D", 1},
      {"[\x83\x5D", "\x83\x5D", -1},
      {"{\x83\x7D}", "\x83\x7D", 1},
      {"{\x83\x7D", "\x83\x7D", -1},
      {"{\x83\x7D,b}x", "BX", 1},
      // A lead byte without a valid trail byte is a single character.
      {"??", "\x83\x30", 1},
      {"?", "\x83", 1},
      // A double-byte name is one character to '*' as well.
      {"*x", "\x83\x78x", 1},
      {"*\x78", "\x83\x78", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(xargs_match(c.name, marked(c.pattern).c_str()), c.result)
        << "pattern " << c.pattern << " name " << c.name;
}

TEST(Match, Utf8Characters) {
  EncodingScope utf8(TEXT_UTF8);
  // あ U+3042, い U+3044, う U+3046, え U+3048.
  const Case cases[] = {
      {"?.lzh", "\xE3\x81\x82.lzh", 1},
      {"??.lzh", "\xE3\x81\x82.lzh", 0},
      {"\xE3\x81\x82?", "\xE3\x81\x82\xE3\x81\x84", 1},
      {"[x\xE3\x81\x82]*", "\xE3\x81\x82" "bc", 1},
      {"[x\xE3\x81\x82]*", "\xE3\x81\x84", 0},
      {"[\xE3\x81\x82-\xE3\x81\x86]", "\xE3\x81\x84", 1},
      {"[\xE3\x81\x82-\xE3\x81\x86]", "\xE3\x81\x88", 0},
      // A stray byte is a character of its own, equal only to itself.
      {"?", "\xE9", 1},
      {"[\xE9]", "\xC3\xA9", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(xargs_match(c.name, marked(c.pattern).c_str()), c.result)
        << "pattern " << c.pattern << " name " << c.name;
}

TEST(Match, LiteralBraceIsOrdinary) {
  // 0x7B is the quoted or escaped '{': just a character.
  EXPECT_EQ(xargs_match("{A,B}", "{a,b}"), 1);
  EXPECT_EQ(xargs_match("A", "{a,b}"), 0);
}

TEST(Match, ManyStarsOverALongName) {
  // Without remembering failed tries this takes about n^9 steps.
  std::string name(250, 'A');
  EXPECT_EQ(xargs_match(name.c_str(), "*a*a*a*a*a*a*a*a*b"), 0);
  EXPECT_EQ(xargs_match((name + "B").c_str(), "*a*a*a*a*a*a*a*a*b"), 1);
  std::string many;
  for (int i = 0; i < 40; ++i) many += "*a";
  EXPECT_EQ(xargs_match(name.c_str(), (many + "*b").c_str()), 0);
  EXPECT_EQ(xargs_match(name.c_str(), (many + "*").c_str()), 1);
}

}  // namespace

std::string repeat(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

TEST(Match, StarsBeyondAnyDepth) {
  // Far more stars than a stack could recurse over, and more than any
  // table of tries could hold; the answers are those of one star each.
  const std::string run(200000, '*');
  const std::string many_a = repeat("*a", 100000);
  const std::string name20(20, 'A');
  struct BigCase {
    std::string pattern;
    std::string name;
    int result;
  } cases[] = {
      {run, name20, 1},
      {run, "A.B", 0},
      {run + "." + run, "A.B", 1},
      {std::string(75, '*') + "b", name20, 0},
      {std::string(75, '*') + "b", name20 + "B", 1},
      {many_a + "*", name20, 0},
      {"a" + repeat("*.", 100000), "A", 1},
      {repeat("*?", 100000) + "*", name20, 0},
      {repeat("*[a-c]", 10) + run + "{a,ab}b*", name20 + "BB", 1},
      {repeat("*[a-c]", 10) + run + "{a,ab}b*", name20 + "B", 0},
      // The first malformed part that the tries reach still wins.
      {repeat("*a", 500) + "*[", std::string(1000, 'A'), -1},
      {repeat("*a", 500) + "*[", std::string(499, 'A'), 0},
  };
  for (const BigCase& c : cases)
    EXPECT_EQ(xargs_match(c.name.c_str(), marked(c.pattern.c_str()).c_str()), c.result)
        << "pattern of " << c.pattern.size() << " bytes, name " << c.name;
}

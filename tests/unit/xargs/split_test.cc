#include "xargs/split.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scopes.h"
#include "support/scratch_dir.h"
#include "support/words.h"
#include "xargs/glob.h"

namespace {


// Splits text with the arguments tail behind it, as main's list would
// hold them, and answers the words after argv[0].
Words split(const std::string& text, Words tail = {}) {
  char argv0[] = "A:\\BIN\\ZARN.EXE";
  std::vector<char*> old = make_argv(argv0, tail);
  std::string buf = text;
  int argc = static_cast<int>(old.size()) - 1;
  char** argv = old.data();
  xargs_split(buf.data(), &argc, &argv);

  EXPECT_EQ(argv[0], argv0);
  EXPECT_STREQ(argv0, "a:\\bin\\zarn.exe");
  EXPECT_EQ(argv[argc], nullptr);
  return take_words(argv, argc, 1);
}

// Runs a test inside a folder of its own, so that wild words expand to
// plain names.
struct InFolder {
  ScratchDir dir;
  WorkingDir in;
  explicit InFolder(const Words& files) : in(dir.path) {
    for (const std::string& f : files) write_file(dir.at(f), "");
  }
};

struct XargsVar : EnvScope {
  explicit XargsVar(const char* value) : EnvScope("XARGS", value) {}
};

TEST(Split, QuotesEscapesAndBlanks) {
  struct Case {
    const char* text;
    Words words;
  } cases[] = {
      {"-v \"my file.lzh\"", {"-v", "my file.lzh"}},
      {"ab\"c d\"ef", {"abc def"}},
      {"'say \"hi\"'", {"say \"hi\""}},
      {"say\\\"hi there", {"say\"hi", "there"}},
      {"'it\\'s'", {"it's"}},
      {"\"\"", {""}},
      {"\"abc def", {"abc def"}},
      {"c:\\arc\\x.lzh", {"c:\\arc\\x.lzh"}},
      {"a\\\\\"b c\"", {"a\\\"b", "c"}},
      {"\"a\\\"b\" 'c\\\"d'", {"a\"b", "c\"d"}},
      {"back\\slash \\n", {"back\\slash", "\\n"}},
      // The trailing blanks go before the open quote can take them in.
      {"\"abc  \t ", {"abc"}},
      {"  \t ", {}},
      {"", {}},
      {" a \t\n b\n\nc ", {"a", "b", "c"}},
      {"abc\r def", {"abc"}},
      {"\rabc", {}},
      // ソ (0x83 0x5C) is one character: its second byte escapes nothing,
      // so the double quote after it opens a quote.
      {"\x83\x5C\"a b\"", {"\x83\x5C" "a b"}},
      {"'\x83\x5C' x", {"\x83\x5C", "x"}},
      // A lead byte takes whatever byte follows it, a blank too.
      {"a\x83 b", {"a\x83 b"}},
      // At the very end it is a single byte.
      {"ab\x83", {"ab\x83"}},
      {"ab\x83  ", {"ab\x83"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text), c.words) << c.text;
}

TEST(Split, WildWordsThatMatchNothingStayAsTyped) {
  InFolder f({});
  struct Case {
    const char* text;
    const char* word;
  } cases[] = {
      {"{a,b}*.lzh", "{a,b}*.lzh"},
      {"\\{a,b}.lzh", "{a,b}.lzh"},
      {"\"{a,b}\".lzh", "{a,b}.lzh"},
      {"\"*\".lzh", "*.lzh"},
      {"\"x*\"y?", "x*y?"},
      {"\\*.lzh", "\\*.lzh"},
      {"'x\\'*'", "x'*"},
      {"x[ab", "x[ab"},
      {"{x,y", "{x,y"},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text), Words{c.word}) << c.text;
}

TEST(Split, WildWordsExpandSortedInTheirPlace) {
  InFolder f({"b2.lzh", "b1.lzh", "a\xA1.lzh", "a2.lzh", "a1.lzh", "c.txt",
              "{a,b}1.lzh", "\x83[A.lzh", "\x83{A.lzh"});
  struct Case {
    const char* text;
    Words words;
  } cases[] = {
      // 0xA1 counts as unsigned: after every ASCII byte.
      {"x b*.lzh a*.lzh y", {"x", "b1.lzh", "b2.lzh", "a1.lzh", "a2.lzh", "a\xA1.lzh", "y"}},
      {"{b,a}1.lzh", {"a1.lzh", "b1.lzh"}},
      // The quoted '*' is a wildcard once the '?' has made the word wild.
      {"\"a*\"?.lzh", {"a1.lzh", "a2.lzh", "a\xA1.lzh"}},
      // Not wild: a match would have come back expanded.
      {"\\{a,b}1.lzh", {"{a,b}1.lzh"}},
      {"\"*.lzh\"", {"*.lzh"}},
      {"'a{1,2}.lzh'", {"a{1,2}.lzh"}},
      {"\x83[A.lzh \x83{A.lzh", {"\x83[A.lzh", "\x83{A.lzh"}},
      {"\x83[?.lzh", {"\x83[A.lzh"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text), c.words) << c.text;
}

TEST(Split, NoSortKeepsTheSearchOrder) {
  Words made;
  for (char c = 'a'; c <= 'p'; ++c) made.push_back(std::string(1, c) + ".lzh");
  InFolder f(made);
  Words listed;
  for (const auto& e : std::filesystem::directory_iterator("."))
    listed.push_back(e.path().filename().string());

  {
    XargsVar v("-x,NO_SORTED");
    EXPECT_EQ(split("*.lzh"), listed);
  }
  {
    XargsVar v("no_sort");
    EXPECT_EQ(split("*.lzh"), made);
  }
  EXPECT_EQ(split("*.lzh"), made);
}

TEST(Split, LongWordsAndManyWords) {
  std::string w300(300, 'w');
  EXPECT_EQ(split(" " + w300 + " x"), (Words{w300, "x"}));
  // A double-byte character across the point where the copies grow.
  for (size_t at : {253, 254, 255, 256, 381, 382}) {
    std::string w = std::string(at, 'x') + "\x88\x9F" + std::string(10, 'y');
    EXPECT_EQ(split(w), Words{w}) << at;
    std::string q = "\"" + w + " z\"";
    EXPECT_EQ(split(q), Words{w + " z"}) << at;
    std::string end = std::string(at, 'x') + "\x88\x9F";
    EXPECT_EQ(split(end), Words{end}) << at;
    EXPECT_EQ(split("", {end}), Words{end}) << at;
  }

  Words many;
  std::string text;
  for (int i = 0; i < 300; ++i) {
    many.push_back("w" + std::to_string(i));
    text += many.back() + " ";
  }
  EXPECT_EQ(split(text), many);
  Words first(many.begin(), many.begin() + 127);
  EXPECT_EQ(split(text.substr(0, text.find("w127"))), first);
}

TEST(Split, StopsOnceTheNamesAreMoreThanARunTakes) {
  InFolder f({"a.lzh"});
  std::string stars;
  for (int i = 0; i < 20000; ++i) stars += "*.* ";
  Words words = split(stars, {"x.lzh"});
  EXPECT_EQ(words.size(), static_cast<size_t>(ENOUGH_NAMES));
  EXPECT_EQ(words.back(), "a.lzh");
  // Each option word may take the next word as its value: they do not
  // count towards the names.
  std::string pairs;
  for (int i = 0; i < 6000; ++i) pairs += "-t *.* ";
  EXPECT_EQ(split(pairs, {"x.lzh"}).size(), 12001u);
}

TEST(Split, ArgumentsAreWordsOfTheirOwn) {
  struct Case {
    const char* text;
    Words tail;
    Words words;
  } cases[] = {
      {"-o cfg.lzh", {"-n", "x.lzh"}, {"-o", "cfg.lzh", "-n", "x.lzh"}},
      {"", {"a b.lzh", "Bob's \"best\".lzh", "it\\'s", "\\\"", "", "  ", "x\ry", "\tz\n"},
       {"a b.lzh", "Bob's \"best\".lzh", "it\\'s", "\\\"", "", "  ", "x\ry", "\tz\n"}},
      // A lead byte at an argument's end stays a byte of that argument.
      {"", {"ab\x83", "cd"}, {"ab\x83", "cd"}},
      {"", {"\x83\x5C", "\"x\""}, {"\x83\x5C", "\"x\""}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text, c.tail), c.words) << c.text;

  Words many;
  for (int i = 0; i < 300; ++i) many.push_back(std::string(200, 'n') + std::to_string(i));
  EXPECT_EQ(split("", many), many);
}

TEST(Split, ArgumentsKeepTheirWildcards) {
  InFolder f({"b1.lzh", "a1.lzh", "c.txt"});
  struct Case {
    Words tail;
    Words words;
  } cases[] = {
      {{"*.LZH"}, {"a1.lzh", "b1.lzh"}},
      {{"{b,a}1.lzh", "[b]?.lzh"}, {"a1.lzh", "b1.lzh", "b1.lzh"}},
      // Quotes and backslashes are the argument's own bytes here.
      {{"'*'.lzh", "\"a1.lzh\"", "\\*.lzh"}, {"'*'.lzh", "\"a1.lzh\"", "\\*.lzh"}},
      {{"x{a,b"}, {"x{a,b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split("", c.tail), c.words) << c.tail[0];
}

TEST(Strlwr, FoldsSingleBytesOnly) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"A:\\BIN\\ZARN.EXE", "a:\\bin\\zarn.exe"},
      {"@Z[`az", "@z[`az"},
      // 0x83 0x41 is one character; its second byte is no letter.
      {"\x83" "AB", "\x83" "Ab"},
      {"X\x83", "x\x83"},
      {"\xC1\xDA", "\xC1\xDA"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    EXPECT_EQ(xargs_strlwr(s.data()), s.data());
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(Compare, AsShownThenByOwnBytes) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"a", "b", -1}, {"b", "a", 1},     {"abc", "abc", 0}, {"", "", 0},
      {"ab", "abc", -1}, {"abc", "ab", 1}, {"a\x80", "az", 1}, {"a\xFF", "a\x01", 1},
      // Letters as lower case, '\' as '/'; a tie goes by the bytes.
      {"B.lzh", "a.lzh", 1}, {"Report.lzh", "report.lzh", -1}, {"a_", "A", 1},
      {"x\\y", "x/z", -1}, {"x\\y", "x/y", 1},
      // The second byte of a double-byte character is no letter.
      {"\x83" "A", "\x83" "b", -1}, {"\x83" "a", "\x83" "B", 1},
  };
  for (const Case& c : cases) {
    const char* a = c.a;
    const char* b = c.b;
    int r = xargs_compare(&a, &b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b;
  }
}

}  // namespace

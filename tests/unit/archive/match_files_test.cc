#include "archive/match_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/names.h"

namespace {

std::string padded(const std::string& name) {
  PaddedName p;
  make_padded(name.c_str(), &p);
  return p.text;
}

// A pattern as the -t option stores it.
PaddedName pattern(const std::string& given) {
  PaddedName p = {};
  std::strncpy(p.text, given.c_str(), 12);
  pad_name(lower_slash(p.text));
  if (p.text[0] == ' ') p.text[0] = '*';
  return p;
}

void set_table(const std::vector<std::string>& given) {
  match_count = 0;
  for (const std::string& g : given) match_table[match_count++] = pattern(g);
}

TEST(MatchFiles, PatternsAsStored) {
  struct Case {
    const char* given;
    const char* stored;
  } cases[] = {
      {"*.*", "*       .*  "},      {"*.doc", "*       .doc"},
      {".txt", "*       .txt"},     {"a?c.*", "a?c     .*  "},
      {"a?c", "a?c         "},      {"*", "*           "},
      {"*.", "*       .   "},       {"abc*.l*", "abc*    .l* "},
      {"a*c.txt", "a*c     .txt"},  {"abc.defg", "abc     .def"},
      {"ABC.LZH", "abc     .lzh"},
  };
  for (const Case& c : cases) EXPECT_STREQ(pattern(c.given).text, c.stored) << c.given;
}

TEST(MatchFiles, MemberNamesAsPadded) {
  struct Case {
    const char* name;
    const char* padded;
  } cases[] = {
      {"abc.lzh", "abc     .lzh"},
      {"readme", "readme      "},
      {"a.b.c", "a       .b.c"},
      {".profile", "        .pro"},
      {"abcdefghij.t", "abcdefgh.t  "},
      {"abcdefghijk.", "abcdefgh.jk "},
      {"abcdefghijkl", "abcdefghijkl"},
      {"verylongname", "verylongname"},
      {".", ".           "},
      {"..", "..          "},
      {"", "            "},
      {"...", "        ... "},
      // A double-byte character cut at byte 8 leaves its first byte alone.
      {"abcdefg\x83\x41.x", "abcdefg\x83.x  "},
      // Longer than 12 bytes: each field from the name's own parts.
      {"verylongname.txt", "verylong.txt"},
      {"a_very_long_member_name.txt", "a_very_l.txt"},
      {"abcdefghijklm", "abcdefgh    "},
      {"short.extension", "short   .ext"},
      {"archive.tar.gz.part", "archive .tar"},
      {".verylongprofile", "        .ver"},
  };
  for (const Case& c : cases) {
    std::string p = padded(c.name);
    EXPECT_EQ(p, c.padded) << c.name;
    EXPECT_EQ(p.size(), 12u);
  }
}

TEST(MatchFiles, PaddedMatch) {
  struct Case {
    const char* pattern;
    const char* name;
    int match;
  } cases[] = {
      {"*.*", "readme", 1},
      {"*.*", ".profile", 1},
      {"*.*", "", 1},
      {"*", "readme", 1},
      {"*", "a.txt", 0},
      {"*", ".profile", 0},
      {"*.", "readme", 1},
      {"*.", "a.b", 0},
      {".pro", ".profile", 1},
      {"*.doc", "b.doc", 1},
      {"*.doc", "b.docx", 1},  // both extensions cut to three bytes
      {"*.doc", "b.do", 0},
      // Blanks fix the field's length.
      {"a?c", "abc", 1},
      {"a?c", "abcd", 0},
      {"a?c", "ac", 0},
      {"a?c", "abc.x", 0},
      {"a?c.*", "abc.x", 1},
      {"a?c.*", "abc", 1},
      // A '*' ends its field: what follows it is never looked at.
      {"a*c.txt", "axyz.txt", 1},
      {"a*c.txt", "a.txt", 1},
      {"a*c.txt", "b.txt", 0},
      {"abc*.l*", "abcdef.lzh", 1},
      {"abc*.l*", "abcdef.zip", 0},
      {"abc*.l*", "ab.lzh", 0},
      // Byte 8 is never compared: a long base name's leftover stands there.
      {"abcdefgh.jk", "abcdefghijk.", 1},
      {"abcdefgh", "abcdefghijkl", 0},
      {"abcdefgh.jkl", "abcdefghijkl", 1},
      {"????????.???", "abcdefghijkl", 1},
      {"readme", "README", 0},  // case-sensitive below lower_slash
  };
  for (const Case& c : cases) {
    PaddedName p = {};
    std::strncpy(p.text, c.pattern, 12);
    pad_name(p.text);
    if (p.text[0] == ' ') p.text[0] = '*';
    std::string n = padded(c.name);
    EXPECT_EQ(padded_match(n.c_str(), p.text), c.match) << c.pattern << " / " << c.name;
  }
  // Byte 8 differs and still matches.
  EXPECT_EQ(padded_match("abc     xtxt", "abc     .txt"), 1);
}

TEST(MatchFiles, MatchesAnyTakesTheLastComponent) {
  set_table({"*.*"});
  for (const char* name : {"readme", "dir/", "a.b.c", ".", "..", "x/y/z.lzh",
                           "\x83\x41\x83\x43.txt"})
    EXPECT_EQ(matches_any(name), 1) << name;

  set_table({"*.doc", "readme"});
  struct Case {
    const char* name;
    int match;
  } cases[] = {
      {"b.doc", 1}, {"readme", 1}, {"src/readme", 1}, {"readme/", 0},
      {"a.txt", 0}, {"readme.txt", 0},
      // A name of more than 12 bytes takes its fields from its own parts;
      // up to 12 bytes the leftover of a long base fills the extension.
      {"verylongname.doc", 1}, {"a_very_long_member_name.doc", 1},
      {"verylongname.txt", 0}, {"x/abcdefgh.doc", 1}, {"x/abcdefghi.doc", 1},
      {"verylongreadme", 0},
      {".doc", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(matches_any(c.name), c.match) << c.name;

  set_table({"*"});
  EXPECT_EQ(matches_any("dir/"), 1);
  EXPECT_EQ(matches_any(".profile"), 0);

  // The blank-to-'*' rule is for patterns only: a name ".txt" keeps blanks
  // and so is not matched by a pattern "x.txt".
  set_table({"x.txt"});
  EXPECT_EQ(matches_any(".txt"), 0);
  EXPECT_EQ(matches_any("x.txt"), 1);

  // Table order does not change the answer.
  for (const auto& t : {std::vector<std::string>{"*.zip", "*.lzh"},
                        std::vector<std::string>{"*.lzh", "*.zip"}}) {
    set_table(t);
    EXPECT_EQ(matches_any("a.lzh"), 1);
    EXPECT_EQ(matches_any("a.zip"), 1);
    EXPECT_EQ(matches_any("a.arj"), 0);
  }
  match_count = 0;
}

}  // namespace

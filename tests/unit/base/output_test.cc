/*
 * Checks the bytes that the name and text writers send to a stream, and the column count that goes
 * with a name, under different host encodings. Each writer runs against a temporary file, which is
 * read back as a string and compared byte for byte. The encoding comes from the EncodingScope open
 * at that point, so the same call has different expected results inside and outside a block.
 */
#include "base/output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/state.h"
#include "support/scopes.h"

namespace {

// What a writer puts on a stream.
template <typename Write>
std::string written(Write write) {
  FILE* f = std::tmpfile();
  if (f == nullptr) return "(no tmpfile)";
  write(f);
  // Going back to the start is also what permits reading after writing on the same stream.
  std::rewind(f);
  std::string s;
  // c is an int so that EOF stays distinct from the byte 0xFF.
  for (int c; (c = std::getc(f)) != EOF;) s += static_cast<char>(c);
  std::fclose(f);
  return s;
}

std::string name_shown(const char* name) {
  return written([&](FILE* f) { put_name(f, name); });
}

std::string member_shown(const char* name) {
  return written([&](FILE* f) { put_member_name(f, name); });
}

TEST(Output, NamesOnEachHost) {
  struct Case {
    const char* name;
    const char* utf8;     // shown on a UTF-8 host
    const char* sjis;     // and elsewhere
    size_t utf8_columns;  // name_columns on a UTF-8 host
  } cases[] = {
      {"a\x1b[2J.lzh", "a?[2J.lzh", "a?[2J.lzh", 9},
      {"\xE8\xA1\xA8\xE7\xA4\xBA.lzh", "\xE8\xA1\xA8\xE7\xA4\xBA.lzh",
       "\xE8\xA1\xA8\xE7\xA4\xBA.lzh", 8},                             // 表示.lzh
      {"caf\xE9.lzh", "caf?.lzh", "caf\xE9.lzh", 8},                   // Latin-1
      {"\xC2\x9B" "2J", "?2J", "\xC2\x9B" "2J", 3},                    // the C1 control CSI
      {"\xEF\xBD\xB1" "b", "\xEF\xBD\xB1" "b", "\xEF\xBD\xB1" "b", 2},  // half-width ｱ
      {"ka\xE3\x82\xAB\xE3\x82\x99", "ka\xE3\x82\xAB\xE3\x82\x99", "ka\xE3\x82\xAB\xE3\x82\x99",
       4},  // カ and a combining voicing mark
  };
  for (const Case& c : cases) {
    {
      EncodingScope utf8(TEXT_UTF8);
      EXPECT_EQ(name_shown(c.name), c.utf8) << c.name;
      EXPECT_EQ(name_columns(c.name), c.utf8_columns) << c.name;
    }
    EncodingScope sjis(TEXT_SHIFT_JIS);
    EXPECT_EQ(name_shown(c.name), c.sjis) << c.name;
    // Outside UTF-8 each byte counts as one column: the ten bytes of the second name give 10 here,
    // but 8 above.
    EXPECT_EQ(name_columns(c.name), std::string(c.name).size()) << c.name;
  }
}

TEST(Output, MemberNamesAndJapaneseTexts) {
  {
    EncodingScope utf8(TEXT_UTF8);
    EXPECT_EQ(member_shown("\x95\\.txt"), "\xE8\xA1\xA8.txt");    // 表.txt from Shift JIS
    EXPECT_EQ(member_shown("\xE8\xA1\xA8.txt"), "\xE8\xA1\xA8.txt");
    // 0x1B cannot complete a pair begun by 0x81, so each byte gets its own '?'.
    EXPECT_EQ(member_shown("\x81\x1b"), "??");
  }
  EXPECT_EQ(member_shown("\x95\\.txt"), "\x95\\.txt");

  reset_state();
  opt_flags = OPT_JAPANESE;
  auto pair = [] { return written([](FILE* f) { put_pair(f, "found\n", "\x82\xA0\n"); }); };
  {
    EncodingScope utf8(TEXT_UTF8);
    EXPECT_EQ(pair(), "\xE3\x81\x82\n");  // あ
  }
  EXPECT_EQ(pair(), "\x82\xA0\n");
  opt_flags = 0;
  EXPECT_EQ(pair(), "found\n");
}

}  // namespace

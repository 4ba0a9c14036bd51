// The text walker under each host encoding, and the conversions.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "support/scopes.h"

namespace {

TEST(HostText, CharacterLengths) {
  struct Case {
    const char* text;
    size_t utf8, sjis;  // char_len of the first character
  } cases[] = {
      {"a", 1, 1},
      // あ/: in Shift JIS its last byte would swallow the '/'.
      {"\xE3\x81\x82/", 3, 2},
      {"\xC3\xA9", 2, 1},
      {"\xF0\x9F\x98\x80", 4, 2},
      // Not well-formed: each byte stands alone.
      {"\xC0\xAF", 1, 1},          // overlong '/'
      {"\xED\xA0\x80", 1, 2},      // a surrogate
      {"\xF4\x90\x80\x80", 1, 2},  // beyond U+10FFFF
      {"\xE3\x81", 1, 2},          // cut short by the end
      {"\x95\\", 1, 2},            // Shift JIS 表: its '\' stays a '\' in UTF-8
      {"\x83", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(char_len(c.text, TEXT_UTF8), c.utf8) << c.text;
    EXPECT_EQ(char_len(c.text, TEXT_SHIFT_JIS), c.sjis) << c.text;
    EXPECT_EQ(char_len(c.text, TEXT_SINGLE_BYTE), 1u) << c.text;
    EncodingScope utf8(TEXT_UTF8);
    EXPECT_EQ(valid_char_len(c.text), c.utf8) << c.text;
  }
  EXPECT_TRUE(is_utf8("plain \xE3\x81\x82 \xF0\x9F\x98\x80"));
  EXPECT_FALSE(is_utf8("\x95\\.txt"));
}

TEST(HostText, CodesAndComponents) {
  {
    EncodingScope utf8(TEXT_UTF8);
    EXPECT_EQ(char_code("\xE3\x81\x82", 3), 0x3042u);
    EXPECT_EQ(char_code("\xF0\x9F\x98\x80", 4), 0x1F600u);
    EXPECT_EQ(char_code("\xC3\xA9", 2), 0xE9u);
    // A stray byte never equals a character.
    EXPECT_EQ(char_code("\xE9", 1), 0xDCE9u);
    EXPECT_EQ(base_name_offset("\xE3\x81\x82/x"), 4u);
    EXPECT_EQ(base_name_offset("\x95\\x"), 2u);
    // Member names: Shift JIS unless they are UTF-8 throughout.
    EXPECT_EQ(stored_name_encoding("\x95\\.txt"), TEXT_SHIFT_JIS);
    EXPECT_EQ(stored_name_encoding("\xE8\xA1\xA8.txt"), TEXT_UTF8);
  }
  {
    // A Windows code page of single bytes: every '\\' separates, as there.
    EncodingScope single(TEXT_SINGLE_BYTE);
    EXPECT_EQ(base_name_offset("\x95\\x"), 2u);
    EXPECT_EQ(valid_char_len("\x82\xA0"), 1u);
    EXPECT_EQ(char_code("\xE9", 1), 0xE9u);
  }
  EncodingScope sjis(TEXT_SHIFT_JIS);
  EXPECT_EQ(char_code("\x82\xA0", 2), 0x82A0u);
  EXPECT_EQ(base_name_offset("\x95\\x"), 0u);
  EXPECT_EQ(stored_name_encoding("\xE8\xA1\xA8.txt"), TEXT_SHIFT_JIS);
}

TEST(HostText, Conversions) {
  struct Case {
    const char* cp932;
    const char* utf8;
  } decode[] = {
      {"readme.txt", "readme.txt"},
      {"\x95\\.txt", "\xE8\xA1\xA8.txt"},                   // 表.txt
      {"\xB1", "\xEF\xBD\xB1"},                             // half-width ｱ
      {"\x81 \x80x", "? ?x"},                               // no pair, no character
      {"ab\x81", "ab?"},                                    // a lead byte at the end
  };
  for (const Case& c : decode) EXPECT_EQ(cp932_to_utf8(c.cp932), c.utf8) << c.cp932;

  std::string out;
  EXPECT_TRUE(utf8_to_cp932("\xE8\xA1\xA8.txt", &out));
  EXPECT_EQ(out, "\x95\\.txt");
  EXPECT_FALSE(utf8_to_cp932("\xF0\x9F\x98\x80", &out));  // no such character there
  EXPECT_FALSE(utf8_to_cp932("\x95", &out));              // no UTF-8 at all
}

}  // namespace

/*
 * Checks the walk over an archive's member headers at levels 0 to 3: names, sizes, times, and the
 * malformed headers that must end it. Most tests build the bytes from LhaMember values, patch some
 * of them where needed, write them out through OpenFile and call read_member until it gives null.
 * read_member stops where the bytes counted by packed_size begin, so the caller has to seek past
 * those before reading the next header. Results also arrive outside the MemberHeader, in
 * member_name, and the last test changes the global opt_flags and has to set it back.
 */
#include "archive/header.h"
#include "archive/sfx.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "base/state.h"
#include "support/lha_writer.h"
#include "support/scopes.h"
#include "support/scratch_dir.h"

namespace {

// 92-07-09  9:20:30, a time of no importance to the test.
constexpr uint32_t kStamp = 0x18E94A8F;

// One archive file in a scratch folder, open for reading.
struct OpenFile {
  // Declared before file, so the folder exists first and file is destroyed before the folder is
  // removed.
  ScratchDir dir;
  InFile file;
  explicit OpenFile(const std::string& bytes) {
    write_file(dir.at("a.lzh"), bytes);
    // A fatal ASSERT returns from the function and cannot be used in a constructor, so the failure
    // is only recorded.
    if (file_open(&file, dir.at("a.lzh").c_str()) != 0) ADD_FAILURE() << "open";
  }
  // The next member's base name, or "(none)", with the walk's skip done.
  std::string next() {
    MemberHeader h;
    const char* base = read_member(&file, &h);
    if (base == nullptr) return "(none)";
    // Relative to where read_member stopped; without it the next call would take member data for a
    // header.
    file_seek_cur(&file, packed_size(&h));
    return base;
  }
};

// The temporary, and its folder with it, lives until the result string has been made. An empty
// result means a member whose base name is empty, which is not the same as "(none)".
std::string read_one(const std::string& bytes) { return OpenFile(bytes).next(); }

// The near misses sit right beside valid ids: '/' and ':' are the characters before '0' and after
// '9', and 0xB5 is '5' with its top bit set. Upper case and a missing dash are refused as well.
TEST(Header, MethodIds) {
  struct Case {
    const char* id;
    bool lh, lhd;
  } cases[] = {
      {"-lh0-", true, false}, {"-lh5-", true, false}, {"-lh9-", true, false},
      {"-lhd-", false, true}, {"-LH5-", false, false}, {"-lH5-", false, false},
      {"-lh5x", false, false}, {"-lz5-", false, false}, {"-lh/-", false, false},
      {"-lh:-", false, false}, {"-lh\xB5-", false, false}, {"lh5--", false, false},
  };
  for (const Case& c : cases) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(c.id);
    EXPECT_EQ(is_lh_method(p), c.lh) << c.id;
    EXPECT_EQ(is_lhd_method(p), c.lhd) << c.id;
    LhaMember m = stored_member("x.txt", kStamp, 0);
    m.method = c.id;
    // The reader has to agree with the two predicates: it accepts a member exactly when one of
    // them does.
    EXPECT_EQ(read_one(lha_member(m)), c.lh || c.lhd ? "x.txt" : "(none)") << c.id;
  }
}

TEST(Header, WalkAtEveryLevel) {
  for (int level = 0; level <= 3; ++level) {
    LhaMember first = stored_member("dir\\sub\\first.txt", kStamp, level);
    // Takes 33 bytes at level 1: the type, 30 bytes of content and a two-byte next size. That is
    // the 33 added further down.
    if (level > 0) first.ext = {{0x40, std::string(30, 'c')}};  // passed over
    std::string one = lha_member(first);
    OpenFile a(lha_archive({first, stored_member("dir/second.doc", 0x12345678, level)}));
    MemberHeader h;
    const char* base = read_member(&a.file, &h);
    ASSERT_NE(base, nullptr) << level;
    // The base name starts behind the last separator, while member_name keeps the whole path as
    // stored. The second member shows that '/' separates too.
    EXPECT_STREQ(base, "first.txt");
    EXPECT_STREQ(member_name, "dir\\sub\\first.txt");
    // From level 2 on the time field counts seconds in UTC, so kStamp would not come back as it
    // was stored.
    if (level < 2) {
      EXPECT_EQ(member_time(&h), 0x18E94A8Fu);
    }
    // Stays false at levels 2 and 3 as well, since the flag stands for a moment stored besides the
    // basic time field.
    EXPECT_FALSE(h.has_utc);
    // The position is the end of the (basic) header; the packed size, which
    // at level 1 covers the extended headers, leads to the next one.
    EXPECT_EQ(file_tell(&a.file) + packed_size(&h), one.size()) << level;
    // At level 1 the position is still in front of the extended header; at the other levels
    // everything but the data has been passed.
    EXPECT_EQ(file_tell(&a.file) + first.data.size() + (level == 1 ? 33 : 0), one.size());
    file_seek_cur(&a.file, packed_size(&h));
    EXPECT_EQ(a.next(), "second.doc");
    EXPECT_EQ(a.next(), "(none)");  // the closing 0 byte
  }
}

TEST(Header, Names) {
  LhaMember renamed = stored_member("DIR\\OLD.TXT", kStamp, 1);
  // The last name header has to beat both the basic name OLD.TXT and the earlier FIRST.TXT. The
  // 0xFF in the folder header acts as its separator.
  renamed.ext = {{0x01, "FIRST.TXT"}, {0x02, "dir\xFF"}, {0x01, "NEW.TXT"}};
  LhaMember l2_dir_in_name = stored_member("a/b/c.txt", kStamp, 2);
  // The explicit length keeps the bytes behind the NUL, where a plain literal would end.
  LhaMember nul_inside = stored_member(std::string("ab\0cd.txt", 9), kStamp, 0);
  LhaMember nul_in_ext = stored_member("", kStamp, 2);
  nul_in_ext.ext = {{0x01, std::string("xy\0z", 4)}};
  LhaMember empty0 = stored_member("", kStamp, 0);
  LhaMember empty1 = stored_member("", kStamp, 1);
  LhaMember empty1_ext = stored_member("", kStamp, 1);
  empty1_ext.ext = {{0x01, "from.ext"}};
  LhaMember no_name2 = stored_member("x", kStamp, 2);
  // Without this the helper's own name header would name the member.
  no_name2.name_header = false;
  no_name2.ext = {{0x02, "dir\xFF"}};
  // A level-2 directory entry names itself only in a type-0x02 header.
  LhaMember dir2 = no_name2;
  dir2.method = "-lhd-";
  LhaMember dir0 = stored_member("sub\\", kStamp, 0);
  dir0.method = "-lhd-";
  // The first 0x5C is the second half of a two-byte character and must not split the path; the
  // next one is the separator. The base name thus starts at byte 3, hence the + 3 in the table.
  LhaMember sjis = stored_member("\x95\x5C\\\x83\x74\x83\x40.txt", kStamp, 0);  // 表\ファ.txt

  struct Case {
    const char* what;
    LhaMember m;
    std::string base;
  } cases[] = {
      {"last type-0x01 header wins", renamed, "NEW.TXT"},
      {"level-2 path", l2_dir_in_name, "c.txt"},
      {"NUL in the name field", nul_inside, "ab"},
      {"NUL in the name header", nul_in_ext, "xy"},
      {"level 0 without a name", empty0, ""},
      {"level 1 without a name", empty1, "(none)"},
      {"level 1 named by its extended header", empty1_ext, "from.ext"},
      {"level 2 without a name header", no_name2, "(none)"},
      {"level-2 directory entry", dir2, ""},
      {"level-0 directory entry", dir0, ""},
      {"0x5C as a second byte", sjis, "\x95\x5C\\\x83\x74\x83\x40.txt" + 3},
  };
  // A missing name is passed as "" at level 0 and for directory entries, but ends the walk for a
  // file at level 1 or 2.
  for (const Case& c : cases) EXPECT_EQ(read_one(lha_member(c.m)), c.base) << c.what;
}

TEST(Header, LongNamesAreCutAt79Bytes) {
  std::string long_name(200, 'n');
  // Makes 209 bytes, which still fits the one-byte length of level 0. The separator lies beyond
  // the cut, so the base name is 79 times 'n' and not tail.txt.
  long_name += "\\tail.txt";
  LhaMember l0 = stored_member(long_name.substr(0, 255), kStamp, 0);
  LhaMember l2 = stored_member(long_name, kStamp, 2);
  LhaMember l1 = stored_member("short", kStamp, 1);
  l1.ext = {{0x01, std::string(300, 'e')}};
  for (const LhaMember& m : {l0, l1, l2}) {
    OpenFile a(lha_archive({m, stored_member("next", kStamp, m.level)}));
    EXPECT_EQ(a.next(), std::string(79, m.level == 1 ? 'e' : 'n')) << m.level;
    EXPECT_EQ(std::string(member_name).size(), 79u);
    // The cut applies to the name kept and not to the distance moved, or this member would be
    // missed.
    EXPECT_EQ(a.next(), "next") << m.level;
  }
}

TEST(Header, LongExtendedHeaders) {
  // A level-2 header far above 1045 bytes is read whole.
  LhaMember big2 = stored_member("x", kStamp, 2);
  big2.name_header = false;
  // The name stands behind the 3000 bytes, so it is found only if the walk crosses all of them.
  big2.ext = {{0x3F, std::string(3000, 'c')}, {0x01, "big.txt"}};
  // A level-1 chain longer than its look-ahead keeps the name found in it.
  LhaMember big1 = stored_member("basic", kStamp, 1);
  big1.ext = {{0x01, "first.txt"}, {0x3F, std::string(700, 'c')}};
  for (const LhaMember& m : {big2, big1}) {
    OpenFile a(lha_archive({m, stored_member("next", kStamp, m.level)}));
    EXPECT_EQ(a.next(), m.level == 2 ? "big.txt" : "first.txt");
    // At level 1 the unread rest of the chain is passed by the seek, because the packed size
    // includes it.
    EXPECT_EQ(a.next(), "next");
  }
}

TEST(Header, EndsOfTheExtendedHeaderChain) {
  // The first size word at header offset 24; the name header's next-size
  // word is the header's last two bytes.
  LhaMember m = stored_member("kept.txt", kStamp, 2);
  std::string bytes = lha_member(m);
  // The low byte of the size word is the whole size here, as this header is shorter than 256
  // bytes.
  size_t size = static_cast<unsigned char>(bytes[0]);
  struct Case {
    unsigned word;
    // A next size with its top bit set ends the chain just as 0 does, and the name read before it
    // stands.
    const char* base;
  } cases[] = {{0x0000, "kept.txt"}, {0x8000, "kept.txt"}, {0xFFFF, "kept.txt"}};
  for (const Case& c : cases) {
    std::string b = bytes;
    b[size - 2] = static_cast<char>(c.word & 0xFF);
    b[size - 1] = static_cast<char>(c.word >> 8);
    b += std::string(64, 'z');  // what a wrong walk would run into
    EXPECT_EQ(read_one(b), c.base) << c.word;
  }
  // A first size of 0x8000 or more ends the walk before the name header.
  std::string b = bytes;
  b[24] = 0;
  b[25] = '\x80';
  // Here the chain ends before any name was read, and a level-2 file without a name is no member.
  EXPECT_EQ(read_one(b), "(none)");
}

TEST(Header, SizesThatDoNotFitEndTheArchive) {
  std::string l0 = lha_member(stored_member("zero.txt", kStamp, 0));
  std::string l1 = lha_member(stored_member("one.txt", kStamp, 1));
  LhaMember ext1 = stored_member("", kStamp, 1);
  ext1.ext = {{0x01, "ext.txt"}};
  std::string e1 = lha_member(ext1);
  std::string l2 = lha_member(stored_member("two.txt", kStamp, 2));
  // Overwrites bytes in place and keeps the length. Replacements that hold a NUL are built with a
  // count, since a literal would stop at it.
  auto with = [](std::string s, size_t at, std::string bytes) {
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // Offset 0 holds the header size, offset 21 the name length at level 0, and offset 24 the first
  // extended-header size at level 2. An extended header has a type byte and a two-byte next size,
  // so sizes 1 and 2 cannot hold one.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"level-0 header size 0", with(l0, 0, std::string(1, '\0'))},
      {"level-0 header size below 22", with(l0, 0, "\x13")},
      {"level-0 name past the header", with(l0, 21, "\x40")},
      {"level-1 size word past the header", with(l1, 0, "\x1C")},
      {"level-2 header size 0", with(l2, 0, std::string(2, '\0'))},
      {"level-2 header size below 26", with(l2, 0, std::string("\x19\0", 2))},
      {"level-2 chain leaves the header", with(l2, 24, "\x40")},
      {"extended-header size 1", with(l2, 24, std::string("\x01\0", 2))},
      {"extended-header size 2", with(l2, 24, std::string("\x02\0", 2))},
      {"level-1 chain leaves the file", e1.substr(0, e1.size() - ext1.data.size() - 4)},
      {"cut in the front", l0.substr(0, 20)},
      {"cut in the header rest", l0.substr(0, 25)},
      {"level-2 header cut", l2.substr(0, 30)},
  };
  for (const Case& c : cases) {
    // A good member first, so that stale bytes of its header lie in the
    // work area where a wrong walk would find them.
    LhaMember stale = stored_member("stale.txt", kStamp, 2);
    stale.ext = {{0x3F, std::string(40, '\x01')}};
    OpenFile a(lha_member(stale) + c.bytes);
    EXPECT_EQ(a.next(), "stale.txt");
    EXPECT_EQ(a.next(), "(none)") << c.what;
  }
}

TEST(Header, LevelsBeyondTheReader) {
  std::string l3 = lha_member(stored_member("x", kStamp, 3));
  for (int level : {4, 0x7F, 0xFF}) {
    std::string b = l3;
    // Byte 20 is the level. Read as a signed char, 0xFF would be -1 and slip past a test for
    // levels above 3.
    b[20] = static_cast<char>(level);
    EXPECT_EQ(read_one(b), "(none)") << level;
  }
  // A level-3 header's size word is the word size of its chain, always 4.
  for (unsigned word : {0u, 2u, 5u, 0x24u, 0x0104u}) {
    std::string b = l3;
    b[0] = static_cast<char>(word & 0xFF);
    // 0x0104 has the right low byte, so it is refused only if the high byte is compared too.
    b[1] = static_cast<char>(word >> 8);
    EXPECT_EQ(read_one(b), "(none)") << word;
  }
}

TEST(Header, LevelThreeSizesThatDoNotFit) {
  LhaMember m = stored_member("three.txt", 1300000000, 3);
  m.ext = {{0x40, "pad"}};
  // The header size is the four bytes at 24 and the first extended size those at 28. The whole
  // header has 32 + 14 + 8 = 54 bytes, so a first size of 23 ends at 55, one too far. The next
  // size at 32 + 10, behind the type and nine name bytes, may be 8 but not 9. The least extended
  // header has 5 bytes, the type and a four-byte size.
  std::string l3 = lha_member(m);  // name header at 32 (14 bytes), then 8
  auto with = [](std::string s, size_t at, uint32_t v) {
    s.replace(at, 4, le32_bytes(v));
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"header size 0", with(l3, 24, 0)},
      {"header size below its fields", with(l3, 24, 31)},
      {"header size past the file", with(l3, 24, 0x1000)},
      {"header size of 2^32 - 1", with(l3, 24, 0xFFFFFFFF)},
      {"first extended header past the header", with(l3, 28, 23)},
      {"first size of 2^31", with(l3, 28, 0x80000000)},
      {"extended-header size 4", with(l3, 28, 4)},
      {"extended-header size 1", with(l3, 28, 1)},
      {"next size past the header", with(l3, 32 + 10, 9)},
      {"cut in the fixed part", l3.substr(0, 28)},
      {"cut in the extended headers", l3.substr(0, 40)},
  };
  for (const Case& c : cases) {
    LhaMember stale = stored_member("stale.txt", kStamp, 3);
    stale.ext = {{0x3F, std::string(40, '\x01')}};
    // In the two cut cases the filler lands where a size word was, which then reads as 0x01010101
    // and leads far outside the header.
    OpenFile a(lha_member(stale) + c.bytes + std::string(64, '\x01'));
    EXPECT_EQ(a.next(), "stale.txt");
    EXPECT_EQ(a.next(), "(none)") << c.what;
  }
  // A size of 0 ends the chain; the name was found before it.
  EXPECT_EQ(read_one(with(l3, 32 + 10, 0)), "three.txt");
}

TEST(Header, LevelThreeHeadersUpToOneMebibyte) {
  for (size_t size : {size_t{1} << 20, (size_t{1} << 20) + 1}) {
    LhaMember big = stored_member("big.txt", 1300000000, 3);
    // The fixed part, the name header, and this one's type and next size.
    big.ext = {{0x3F, std::string(size - 32 - (big.name.size() + 5) - 5, 'c')}};
    std::string b = lha_member(big);
    // For the first size, 32 + 12 + 5 bytes of structure and 1048527 of content make 1048576. If
    // the helper laid headers out differently, the test would miss the limit, so it stops here.
    ASSERT_EQ(b.size(), size + big.data.size());
    OpenFile a(b + lha_archive({stored_member("next", kStamp, 3)}));
    // One byte more ends the walk, although the header is well formed and a good member follows.
    EXPECT_EQ(a.next(), size == 1u << 20 ? "big.txt" : "(none)") << size;
  }
}

TEST(Header, OsNineLevelTwoSizeWord) {
  LhaMember first = stored_member("first.txt", 1300000000, 2);
  first.os_id = 'K';
  first.ext = {{0x50, std::string("\xA4\x81", 2)}};
  LhaMember second = stored_member("second.txt", 1310000000, 2);
  second.os_id = 'K';
  std::string bytes = lha_archive({first, second});
  // Two bytes short, as OS-9/68k's archiver writes it.
  EXPECT_EQ(bytes[0] + 2, static_cast<int>(lha_member(first).size() - first.data.size()));
  OpenFile a(bytes);
  EXPECT_EQ(a.next(), "first.txt");
  // Found only if the reader adds the two bytes back for system 'K'; otherwise the walk would look
  // for this header two bytes early.
  EXPECT_EQ(a.next(), "second.txt");
  EXPECT_EQ(a.next(), "(none)");
  // The two bytes must be there.
  std::string cut = lha_member(first);
  // Drops the data and the last byte of the header, so one of the two extra bytes is lacking.
  EXPECT_EQ(read_one(cut.substr(0, cut.size() - first.data.size() - 1)), "(none)");
}

TEST(Header, StoredUtcMoments) {
  // The maker's fields say 09:00, an hour behind the moment in Tokyo.
  constexpr uint32_t kUtc = 946684800 + 3600;  // 2000-01-01 01:00:00 UTC
  // The fields and the moment differ by an hour, so each result tells which of the two was used.
  const uint32_t local = dos_stamp(2000, 1, 1, 9, 0, 0);
  const uint32_t in_tokyo = dos_stamp(2000, 1, 1, 10, 0, 0);
  auto member = [&](int level) { return stored_member("m.txt", local, level); };
  // A usable area begins with a system byte, a version byte and the four-byte moment, so 6 bytes
  // are enough and 5 are not.
  auto area = [&](std::string a) {
    LhaMember m = member(0);
    m.area = std::move(a);
    return m;
  };
  auto ext = [&](int level, std::pair<uint8_t, std::string> e) {
    LhaMember m = member(level);
    // The basic field is a count of seconds at these levels. This one lies in 2011, so using it in
    // place of the type-0x54 moment would show.
    if (level >= 2) m.time = 1300000000;
    // The header in front makes the walk pass one of another type before it reaches the one under
    // test.
    m.ext = {{0x40, "x"}, std::move(e)};
    return m;
  };
  struct Case {
    const char* what;
    LhaMember m;
    bool has_utc;
  } cases[] = {
      {"level 1, type 0x54", ext(1, utc_header(kUtc)), true},
      {"level 2, type 0x54 over the basic time", ext(2, utc_header(kUtc)), true},
      {"level 3, type 0x54 over the basic time", ext(3, utc_header(kUtc)), true},
      {"level 1, type 0x54 with 3 bytes", ext(1, {0x54, le32_bytes(kUtc).substr(0, 3)}), false},
      {"level 0, Unix area", area(unix_area(kUtc)), true},
      {"level 0, OS-9 area", area(unix_area(kUtc, 'K')), true},
      {"level 0, area of 6 bytes", area(unix_area(kUtc).substr(0, 6)), true},
      {"level 0, area of 5 bytes", area(unix_area(kUtc).substr(0, 5)), false},
      {"level 0, area of another system", area(unix_area(kUtc, 'M')), false},
      {"level 0, area of another version", area("U\x01" + le32_bytes(kUtc)), false},
      {"level 0, no area", member(0), false},
  };
  ZoneScope zone("JST-9");
  for (const Case& c : cases) {
    // A member behind it without a moment keeps its own fields.
    OpenFile a(lha_archive({c.m, member(c.m.level < 2 ? c.m.level : 0)}));
    MemberHeader h;
    ASSERT_NE(read_member(&a.file, &h), nullptr) << c.what;
    EXPECT_EQ(h.has_utc, c.has_utc) << c.what;
    EXPECT_EQ(member_time(&h), c.has_utc ? in_tokyo : local) << c.what;
    file_seek_cur(&a.file, packed_size(&h));
    ASSERT_NE(read_member(&a.file, &h), nullptr) << c.what;
    // The same h is used for both members, so this fails if read_member leaves has_utc set from
    // the first.
    EXPECT_FALSE(h.has_utc) << c.what;
    EXPECT_EQ(member_time(&h), local) << c.what;
  }
}

TEST(Header, MemberTime) {
  MemberHeader h = {};
  // Writes the level and the time, low byte first, straight into the raw header, so member_time is
  // tested without a file.
  auto set = [&](int level, uint32_t v) {
    h.bytes[MH_LEVEL] = static_cast<unsigned char>(level);
    for (int i = 0; i < 4; ++i) h.bytes[MH_TIME + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  struct Case {
    const char* tz;
    uint32_t utc;
    uint32_t stamp;
  } cases[] = {
      {"UTC", 700000000, 0x1867A354},  // 92-03-07 20:26:40
      {"JST-9", 700000000, 0x18682B54},  // 92-03-08  5:26:40
      {"UTC", 946684800, 0x28210000},  // 00-01-01  0:00:00
      {"JST-9", 946684800 - 9 * 3600, 0x28210000},
      // Daylight saving of the zone at that date: 1992-07-01 12:00 UTC.
      {"EST5EDT", 709992000, 0x18E14000},  // 92-07-01 08:00:00
      // Before 1980 in local time: the earliest time, never a wrapped year.
      {"UTC", 0, 0x00210000},          // 80-01-01  0:00:00
      {"UTC", 315532799, 0x00210000},  // 1979-12-31 23:59:59
      {"JST-9", 315532800 - 9 * 3600 - 1, 0x00210000},
      {"JST-9", 315532800 - 9 * 3600 + 2, 0x00210001},  // 80-01-01  0:00:02
      {"EST5EDT", 315532800, 0x00210000},  // 1979-12-31 19:00 in New York
      // Unsigned: 2038 and 2106, not 1901.
      {"UTC", 0x80000000, 0x743319C4},  // 38-01-19  3:14:08
      {"UTC", 0xFFFFFFFF, 0xFC473387},  // 06-02-07  6:28:14
  };
  for (const Case& c : cases) {
    // Made anew for each case, so that the former zone is back before the next one is set.
    ZoneScope zone(c.tz);
    for (int level : {2, 3}) {
      set(level, c.utc);
      // 700000000 in UTC is 92-03-07 20:26:40: date 12 << 9 | 3 << 5 | 7 = 0x1867 and time 20 <<
      // 11 | 26 << 5 | 20 = 0xA354.
      EXPECT_EQ(member_time(&h), c.stamp) << c.tz << " " << c.utc;
    }
    // Levels 0 and 1 keep their stored local fields in any zone, unless a
    // moment was stored besides them.
    set(0, c.utc);
    // The number serves as plain local fields here and must come back unchanged, even where it is
    // no valid date, such as 0.
    EXPECT_EQ(member_time(&h), c.utc);
    set(1, c.stamp);
    EXPECT_EQ(member_time(&h), c.stamp);
    h.has_utc = true;
    h.utc = c.utc;
    set(0, kStamp);
    // The stored moment wins over the local fields, which were set to kStamp to tell the two
    // apart.
    EXPECT_EQ(member_time(&h), c.stamp);
    // h is shared by all cases, and a flag left set would carry this moment into the next one.
    h.has_utc = false;
  }
}

TEST(Header, PlainArchiveAtOffsetZero) {
  // The method id fills bytes 2 to 6, so seven bytes are the fewest that can be recognised.
  struct Case {
    const char* what;
    std::string bytes;
    int answer;
  } cases[] = {
      {"empty", "", -1},
      {"level-0 -lh5-", lha_member([] { LhaMember m = stored_member("a", kStamp, 0); m.method = "-lh5-"; return m; }()), 0},
      {"directory entry first", lha_member([] { LhaMember m = stored_member("d/", kStamp, 1); m.method = "-lhd-"; return m; }()), 0},
      {"six bytes", std::string("\0\0-lh5", 6), -1},
      {"seven bytes", std::string("\0\0-lh5-", 7), 0},
      {"text", "just text, and -lh5- later on", -1},
  };
  // The answers must not depend on the flags: an archive at offset 0 is found with each of them,
  // and other content gives -1 even when scanning.
  for (int flags : {0, int(OPT_SFX), int(OPT_SFX_SCAN)}) {
    opt_flags = static_cast<uint16_t>(flags);
    for (const Case& c : cases) {
      OpenFile a(c.bytes);
      EXPECT_EQ(find_archive_start(&a.file), c.answer) << c.what << " flags " << flags;
      if (c.answer == 0) {
        // The position has to be back at the start, where read_member expects the first header.
        EXPECT_EQ(file_tell(&a.file), 0u) << c.what;
      }
    }
  }
  // The checks above do not return on failure, so the global is set back for later tests even
  // then.
  opt_flags = 0;
}

}  // namespace

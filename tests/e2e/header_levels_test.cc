// Level-3 archives, OS-9/68k's level-2 headers, and the exact UTC moments
// that Unix and OS-9 archivers store besides their local fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/archive_dir.h"

namespace {

// The directory entry is the latest of the four (2020), yet plain -v gives 2011: an entry with
// method -lhd- takes no part in the choice and gets no question. The files lie in the order 1999,
// 2011, 1985 with the directory after the first, so a walk that stopped at it would miss both the
// newest and the oldest.
TEST(HeaderLevels, LevelThreeMembers) {
  Archive a;
  LhaMember dir = stored_member("docs", static_cast<uint32_t>(utc_seconds(2020, 1, 1)), 3);
  dir.method = "-lhd-";
  dir.data.clear();
  // The report drops the folder and lowers the case, so this one shows as newest.doc.
  LhaMember newest = stored_member("docs\\Newest.DOC", static_cast<uint32_t>(utc_seconds(2011, 12, 3, 21, 29, 6)), 3);
  newest.os_id = '2';
  newest.ext = {{0x7F, std::string(17, '\0')}};  // passed over
  a.put("l3.lzh", {stored_member("docs\\mid.txt", static_cast<uint32_t>(utc_seconds(1999, 5, 6, 7, 8, 10)), 3),
                   dir, newest,
                   stored_member("oldest.txt", static_cast<uint32_t>(utc_seconds(1985, 2, 28, 23, 59, 58)), 3)});
  struct Case {
    std::vector<std::string> args;
    // Keys for -I: "ny" refuses mid.txt and takes newest.doc. Were the directory asked about too,
    // the y would land on it and the time would be 2020.
    std::string input;
    const char* out;
    time_t mtime;
  } cases[] = {
      {{"-v"}, "", "l3.lzh       11-12-03 21:29:06  (newest.doc)\n", utc_seconds(2011, 12, 3, 21, 29, 6)},
      {{"-v", "-o"}, "", "l3.lzh       85-02-28 23:59:58  (oldest.txt)\n", utc_seconds(1985, 2, 28, 23, 59, 58)},
      {{"-v", "-t*.txt"}, "", "l3.lzh       99-05-06  7:08:10  (mid.txt)\n", utc_seconds(1999, 5, 6, 7, 8, 10)},
      // The second question is the one after the directory entry.
      {{"-v", "-I"}, "ny", "l3.lzh       11-12-03 21:29:06  (newest.doc)\n", utc_seconds(2011, 12, 3, 21, 29, 6)},
  };
  for (Case& c : cases) {
    // Adding the name also gives the row with a lone -v the args[1] that the failure messages
    // read.
    c.args.push_back("l3.lzh");
    RunResult r = a.run(c.args, c.input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out) << c.args[1];
    EXPECT_EQ(file_mtime(a.dir.at("l3.lzh")), c.mtime) << c.args[1];
  }
}

TEST(HeaderLevels, OsNineLevelTwoMembers) {
  Archive a;
  LhaMember first = stored_member("first.c", static_cast<uint32_t>(utc_seconds(2010, 1, 1, 6)), 2);
  LhaMember second = stored_member("second.c", static_cast<uint32_t>(utc_seconds(2012, 3, 4, 5, 6, 8)), 2);
  first.os_id = second.os_id = 'K';
  // The explicit lengths are needed because the values hold zero bytes: from the literal alone,
  // the first string would end after one byte. Only the first member gets these headers, and the
  // run with -o has to pick it with its time intact.
  first.ext = {{0x50, std::string("\x27\x00", 2)}, {0x51, std::string(4, '\0')}};
  a.put("osk.lzh", {first, second});
  RunResult r = a.run({"-v", "osk.lzh"});
  EXPECT_EQ(r.out, "osk.lzh      12-03-04  5:06:08  (second.c)\n");
  EXPECT_EQ(file_mtime(a.dir.at("osk.lzh")), utc_seconds(2012, 3, 4, 5, 6, 8));
  r = a.run({"-v", "-o", "osk.lzh"});
  EXPECT_EQ(r.out, "osk.lzh      10-01-01  6:00:00  (first.c)\n");
}

// The maker lived nine hours east of UTC: its fields say 10:00 for the
// moment 01:00 UTC.  That moment is the archive's time in every zone.
TEST(HeaderLevels, StoredUtcMomentOverTheLocalFields) {
  const uint32_t fields = dos_stamp(2000, 1, 1, 10, 0, 0);
  const uint32_t moment = static_cast<uint32_t>(utc_seconds(2000, 1, 1, 1));
  LhaMember l1 = stored_member("one.txt", fields, 1);
  l1.ext = {{0x50, std::string("\xA4\x81", 2)}, utc_header(moment)};
  LhaMember l0 = stored_member("zero.txt", fields, 0);
  // Level 1 carries the moment in an extended header, level 0 in its area, so both places are
  // tried.
  l0.area = unix_area(moment);
  LhaMember k0 = stored_member("nine.txt", fields, 0);
  k0.area = unix_area(moment, 'K');
  LhaMember plain = stored_member("plain.txt", fields, 1);
  struct Case {
    LhaMember m;
    const char* tz;
    const char* out;
    // One moment prints differently by zone but stamps the same: 01:00 UTC is 10:00 under JST-9 (a
    // minus sign in TZ means east) and 20:00 of the day before under EST5EDT. For the plain member
    // it is the other way round: the printed 10:00 stays and the stamp moves by nine hours.
    time_t mtime;
  } cases[] = {
      {l1, "UTC", "a.lzh        00-01-01  1:00:00  (one.txt)\n", moment},
      {l1, "JST-9", "a.lzh        00-01-01 10:00:00  (one.txt)\n", moment},
      {l1, "EST5EDT", "a.lzh        99-12-31 20:00:00  (one.txt)\n", moment},
      {l0, "UTC", "a.lzh        00-01-01  1:00:00  (zero.txt)\n", moment},
      {l0, "JST-9", "a.lzh        00-01-01 10:00:00  (zero.txt)\n", moment},
      {k0, "UTC", "a.lzh        00-01-01  1:00:00  (nine.txt)\n", moment},
      // Without a stored moment the fields stand, in any zone.
      {plain, "UTC", "a.lzh        00-01-01 10:00:00  (plain.txt)\n", moment + 9 * 3600},
      {plain, "JST-9", "a.lzh        00-01-01 10:00:00  (plain.txt)\n", moment},
  };
  for (const Case& c : cases) {
    Archive a;
    a.put("a.lzh", {c.m});
    set_env(&a.job, "TZ", c.tz);
    RunResult r = a.run({"-v", "a.lzh"});
    EXPECT_EQ(r.out, c.out) << c.m.name << " " << c.tz;
    EXPECT_EQ(file_mtime(a.dir.at("a.lzh")), c.mtime) << c.m.name << " " << c.tz;
  }
}

// Each row puts a sound member of 1994 before a damaged one of 2005. The later date would win if
// the damaged header were accepted, so the reported name tells where the walk ended.
TEST(HeaderLevels, BrokenLevelThreeSizesEndTheWalk) {
  std::string good = lha_member(stored_member("good.txt", static_cast<uint32_t>(utc_seconds(1994, 4, 4)), 3));
  LhaMember later_m = stored_member("later.txt", static_cast<uint32_t>(utc_seconds(2005, 5, 5)), 3);
  std::string later = lha_member(later_m);
  // Patches a copy, four bytes for four, so the length stays and one field is wrong. Offsets count
  // from the member's start: 7 is the packed size, 24 the header size, 28 the size of the first
  // extended header.
  auto with = [&](size_t at, uint32_t v) {
    std::string s = later;
    s.replace(at, 4, le32_bytes(v));
    return s;
  };
  // A header size of 2^32 - 1 added to a position in 32 bits would wrap to just before it, which
  // 0x7FFFFFF0 does not test. The cut at 30 leaves two of the four bytes at offset 28.
  struct Case {
    const char* what;
    std::string bytes;
    const char* member;
  } cases[] = {
      {"header size 0", with(24, 0), "good.txt"},
      {"header size past the file", with(24, 0x7FFFFFF0), "good.txt"},
      {"header size of 2^32 - 1", with(24, 0xFFFFFFFF), "good.txt"},
      {"first extended header past the header", with(28, 0x100), "good.txt"},
      {"extended-header size 2", with(28, 2), "good.txt"},
      {"size word not 4", std::string("\x05") + later.substr(1), "good.txt"},
      {"cut in the fixed part", later.substr(0, 30), "good.txt"},
      // The data runs past the end; the header is whole.
      {"packed size past the end", with(7, 0xFFFFFFFF), "later.txt"},
  };
  for (const Case& c : cases) {
    Archive a;
    write_file(a.dir.at("bad.lzh"), good + c.bytes);
    RunResult r = a.run({"-v", "bad.lzh"});
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
    // The parentheses tie the match to the whole member name; the date is not checked.
    EXPECT_NE(r.out.find(std::string("(") + c.member + ")\n"), std::string::npos)
        << c.what << ": " << r.out;
  }
}

}  // namespace

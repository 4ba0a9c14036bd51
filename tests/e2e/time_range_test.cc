// Stored moments that DOS date fields cannot hold: read unsigned, and held
// at 1980-01-01 00:00:00 or 2107-12-31 23:59:58 local time, never wrapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/archive_dir.h"

namespace {

TEST(TimeRange, MomentsOutsideTheDosFields) {
  // 1980-01-01 00:00:00 UTC.
  constexpr time_t k1980 = 315532800;
  struct Case {
    int level;
    uint32_t stored;  // the 4 bytes of seconds, as a little-endian number
    const char* tz;
    const char* out;
    time_t mtime;
  } cases[] = {
      {2, 0x00000000, "UTC", "a.lzh        80-01-01  0:00:00  (m.txt)\n", k1980},
      {2, 0x00000000, "JST-9", "a.lzh        80-01-01  0:00:00  (m.txt)\n", k1980 - 9 * 3600},
      {2, 0x12CEA5FF, "UTC", "a.lzh        80-01-01  0:00:00  (m.txt)\n", k1980},  // 1979-12-31 23:59:59
      // 1980-01-01 00:00:00 UTC is still 1979 in New York.
      {2, 0x12CEA600, "EST5EDT", "a.lzh        80-01-01  0:00:00  (m.txt)\n", k1980 + 5 * 3600},
      // 1979-12-31 15:00:00 UTC is already 1980 in Tokyo.
      {2, 0x12CE2770, "JST-9", "a.lzh        80-01-01  0:00:00  (m.txt)\n", k1980 - 9 * 3600},
      {2, 0x12CE2772, "JST-9", "a.lzh        80-01-01  0:00:02  (m.txt)\n", k1980 - 9 * 3600 + 2},
      // From 2^31 on the count is unsigned: 2038, not 1901.
      {2, 0x80000000, "UTC", "a.lzh        38-01-19  3:14:08  (m.txt)\n", 2147483648},
      {3, 0x80000000, "UTC", "a.lzh        38-01-19  3:14:08  (m.txt)\n", 2147483648},
      // A stored moment of level 1 and a level-0 area are held the same.
      {1, 0x00000000, "UTC", "a.lzh        80-01-01  0:00:00  (m.txt)\n", k1980},
      {0, 0x0BEAAF00, "UTC", "a.lzh        80-01-01  0:00:00  (m.txt)\n", k1980},  // 1976-05-03
      {0, 0x80000000, "UTC", "a.lzh        38-01-19  3:14:08  (m.txt)\n", 2147483648},
  };
  for (const Case& c : cases) {
    LhaMember m = stored_member("m.txt", c.stored, c.level);
    if (c.level < 2) m.time = 0x18E94A8F;  // local fields of 1992, overruled
    if (c.level == 1) m.ext = {utc_header(c.stored)};
    if (c.level == 0) m.area = unix_area(c.stored);
    Archive a;
    a.put("a.lzh", {m});
    set_env(&a.job, "TZ", c.tz);
    RunResult r = a.run({"-v", "a.lzh"});
    EXPECT_EQ(r.out, c.out) << std::hex << c.stored << " " << c.tz << " level " << c.level;
    EXPECT_EQ(file_mtime(a.dir.at("a.lzh")), c.mtime) << std::hex << c.stored << " " << c.tz;
  }
}

// Dates from 2044 on sort before all others, but a member of such a date
// still gives its archive a time when nothing else competes.
TEST(TimeRange, LastMomentOfTheUnsignedCount) {
  const char kLast[] = "a.lzh        06-02-07  6:28:14  (last.txt)\n";
  for (const char* flag : {"-o", "-n"}) {
    Archive a;
    a.put("a.lzh", {stored_member("last.txt", 0xFFFFFFFF, 2)});
    RunResult r = a.run({"-v", flag, "a.lzh"});
    EXPECT_EQ(r.out, kLast) << flag;
    EXPECT_EQ(r.err, "") << flag;
    EXPECT_EQ(file_mtime(a.dir.at("a.lzh")), 4294967294) << flag;
  }
  Archive a;
  a.put("a.lzh", {stored_member("last.txt", 0xFFFFFFFF, 2),
                  stored_member("old.txt", dos_stamp(1999, 1, 1, 0, 0, 0))});
  EXPECT_EQ(a.run({"-v", "a.lzh"}).out, "a.lzh        99-01-01  0:00:00  (old.txt)\n");
  EXPECT_EQ(a.run({"-v", "-o", "a.lzh"}).out, kLast);
}

}  // namespace

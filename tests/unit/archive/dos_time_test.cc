/*
 * Checks the packed DOS timestamp, date in the upper 16 bits and time in the lower, as printed
 * text and as converted from seconds since 1970, including the clamping at both ends.
 */
#include "archive/dos_time.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scopes.h"

namespace {

// Date 0x18E9 holds year 12 from 1980, month 7 and day 9. Time 0x4A8F holds hour 9, minute 20 and
// 15 units of two seconds, hence 30.
TEST(DosTime, Format) {
  struct Case {
    uint16_t date, time;
    const char* text;
  } cases[] = {
      {0x18E9, 0x4A8F, "92-07-09  9:20:30"},
      {0x279F, 0xBF7D, "99-12-31 23:59:58"},
      {0x2821, 0x0000, "00-01-01  0:00:00"},
      {0x3D45, 0x7062, "10-10-05 14:03:04"},
      {0x0000, 0x0000, "80-00-00  0:00:00"},
      // Fields are shown unchecked: month 15, day 31, hour 31, minute 63,
      // seconds 62, and a year past 2099 keeps its last two digits.
      {0xFFFF, 0xFFFF, "07-15-31 31:63:62"},
      {0x2821, 0x5000, "00-01-01 10:00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(format_dos_time(static_cast<DosTimestamp>(c.date) << 16 | c.time),
              std::string(c.text))
        << std::hex << c.date << " " << c.time;
}

// The second call overwrites the text behind the first pointer, so a caller must copy it before
// calling again.
TEST(DosTime, OneBufferForEveryCall) {
  const char* first = format_dos_time(0x18E94A8F);
  const char* second = format_dos_time(0);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "80-00-00  0:00:00");
}

// JST-9 lies nine hours east of UTC without daylight saving, so local midnight comes 9 * 3600
// seconds earlier.
TEST(DosTime, MomentsBeyondTheFieldsStopAtTheirEnds) {
  ZoneScope zone("JST-9");
  struct Case {
    int64_t seconds;
    DosTimestamp stamp;
  } cases[] = {
      {-(int64_t{1} << 40), DOS_TIME_MIN},
      {-1, DOS_TIME_MIN},
      {315532800 - 9 * 3600, DOS_TIME_MIN},           // 1980-01-01 00:00:00 local
      {4354819199 - 9 * 3600, DOS_TIME_MAX},          // 2107-12-31 23:59:59 local
      {4354819199 - 9 * 3600 - 2, DOS_TIME_MAX - 1},  // 23:59:56
      {4354819200 - 9 * 3600, DOS_TIME_MAX},          // 2108
      {int64_t{1} << 40, DOS_TIME_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(dos_time_of_moment(c.seconds), c.stamp) << c.seconds;
  EXPECT_EQ(std::string(format_dos_time(DOS_TIME_MIN)), "80-01-01  0:00:00");
  EXPECT_EQ(std::string(format_dos_time(DOS_TIME_MAX)), "07-12-31 23:59:58");
}

}  // namespace

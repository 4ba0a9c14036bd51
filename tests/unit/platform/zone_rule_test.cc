#include "platform/zone_rule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/lha_writer.h"

namespace {

std::string text(const LocalTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

LocalTime fields(int y, int mo, int d, int h, int mi, int s) {
  LocalTime t;
  t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
  return t;
}

TEST(ZoneRule, LocalTimeOfAMoment) {
  struct Case {
    const char* tz;
    time_t utc;
    const char* local;
  } cases[] = {
      {"JST-9", utc_seconds(1992, 3, 7, 20, 26, 40), "1992-03-08 05:26:40"},
      {"UTC0", utc_seconds(2000, 1, 1, 0, 0, 0), "2000-01-01 00:00:00"},
      // A value of another form, or a name alone, is UTC.
      {"Asia/Tokyo", utc_seconds(2000, 1, 1, 0, 0, 0), "2000-01-01 00:00:00"},
      {"UTC", utc_seconds(2000, 1, 1, 0, 0, 0), "2000-01-01 00:00:00"},
      {"<+0330>-3:30", utc_seconds(2000, 1, 1, 0, 0, 0), "2000-01-01 03:30:00"},
      // Without rules, the United States' changes: 2nd Sunday of March at
      // 2:00 to the 1st of November at 2:00 daylight time.
      {"EST5EDT", utc_seconds(1992, 7, 1, 12, 0, 0), "1992-07-01 08:00:00"},
      {"EST5EDT", utc_seconds(2021, 3, 14, 6, 59, 59), "2021-03-14 01:59:59"},
      {"EST5EDT", utc_seconds(2021, 3, 14, 7, 0, 0), "2021-03-14 03:00:00"},
      {"EST5EDT", utc_seconds(2021, 11, 7, 5, 59, 59), "2021-11-07 01:59:59"},
      {"EST5EDT", utc_seconds(2021, 11, 7, 6, 0, 0), "2021-11-07 01:00:00"},
      // Last Sunday rules with a change time, and a southern zone whose
      // summer spans the new year.
      {"CET-1CEST,M3.5.0,M10.5.0/3", utc_seconds(2020, 3, 29, 0, 59, 59), "2020-03-29 01:59:59"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", utc_seconds(2020, 3, 29, 1, 0, 0), "2020-03-29 03:00:00"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", utc_seconds(2020, 10, 25, 1, 0, 0), "2020-10-25 02:00:00"},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", utc_seconds(2021, 1, 1, 0, 0, 0), "2021-01-01 11:00:00"},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", utc_seconds(2021, 7, 1, 0, 0, 0), "2021-07-01 10:00:00"},
      // Julian days: J60 is March 1st in every year.
      {"XST0XDT,J60/0,J305/0", utc_seconds(2020, 3, 1, 0, 0, 0), "2020-03-01 01:00:00"},
      {"XST0XDT,J60/0,J305/0", utc_seconds(2020, 2, 29, 23, 0, 0), "2020-02-29 23:00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(zone_rule_local(zone_rule_parse(c.tz), c.utc)), c.local) << c.tz;
}

TEST(ZoneRule, MomentOfLocalFields) {
  ZoneRule jst = zone_rule_parse("JST-9");
  EXPECT_EQ(zone_rule_utc(jst, fields(1992, 3, 8, 5, 26, 40)), utc_seconds(1992, 3, 7, 20, 26, 40));
  ZoneRule est = zone_rule_parse("EST5EDT");
  EXPECT_EQ(zone_rule_utc(est, fields(1992, 7, 1, 8, 0, 0)), utc_seconds(1992, 7, 1, 12, 0, 0));
  EXPECT_EQ(zone_rule_utc(est, fields(1992, 1, 1, 8, 0, 0)), utc_seconds(1992, 1, 1, 13, 0, 0));
  // Malformed rules give UTC rather than half a zone.
  for (const char* bad : {"EST5EDT,M3.2.0", "EST5EDT,M13.1.0,M11.1.0", "E5", "EST"})
    EXPECT_EQ(zone_rule_utc(zone_rule_parse(bad), fields(2000, 1, 1, 0, 0, 0)),
              utc_seconds(2000, 1, 1, 0, 0, 0))
        << bad;
}

}  // namespace

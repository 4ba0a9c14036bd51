// Time zones as a TZ value spells them in the POSIX form
// (std offset [dst [offset] [,start[/time],end[/time]]], as in JST-9 or
// CET-1CEST,M3.5.0,M10.5.0/3), for systems whose C library knows no such
// rule, and the calendar arithmetic that goes with it.
#ifndef ZARN_PLATFORM_ZONE_RULE_H_
#define ZARN_PLATFORM_ZONE_RULE_H_

#include <cstdint>

#include "platform/platform.h"

// The day on which daylight saving starts or ends, and the local time of
// day of the change.
struct ZoneChange {
  char kind = 'M';   // 'M': month.week.weekday, 'J': day 1-365 without
                     // February 29th, 'D': day 0-365 with it
  int month = 0, week = 0, weekday = 0;
  int day = 0;
  int32_t time = 2 * 3600;
};

struct ZoneRule {
  int32_t std_west = 0;  // seconds to add to standard time to get UTC
  bool has_dst = false;
  int32_t dst_west = 0;
  ZoneChange start, end;
};

// Reads a TZ value.  A value of another form (a zone database name such as
// Asia/Tokyo, or a name without offset) gives UTC, as the C library does
// where it finds no such zone.  A daylight-saving name without rules
// changes as the United States do.
ZoneRule zone_rule_parse(const char* text);

// The local date and time of a moment (seconds since 1970 UTC).
LocalTime zone_rule_local(const ZoneRule& zone, int64_t utc);

// The moment of a local date and time: daylight saving where the zone has
// it in force then, standard time otherwise.
int64_t zone_rule_utc(const ZoneRule& zone, const LocalTime& local);

// The number of days in the month (1-12) of the year.
int days_in_month(int64_t year, int month);

#endif  // ZARN_PLATFORM_ZONE_RULE_H_

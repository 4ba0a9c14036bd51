/*
 * Turns the text of a TZ setting into a rule and uses it to convert between UTC seconds and local
 * calendar fields. Offsets are kept as seconds west of UTC, so local time is UTC minus the offset
 * and "JST-9" is stored as -32400. Parsing moves one text pointer through small readers, and both
 * conversions then ask in_dst, which works out the two changes afresh for the year in question. No
 * state is kept between calls.
 */
#include "platform/zone_rule.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A zone name: three or more letters, or anything between '<' and '>'.
bool skip_name(const char** p) {
  const char* s = *p;
  if (*s == '<') {
    while (*s != '\0' && *s != '>') ++s;
    if (*s != '>') return false;
    *p = s + 1;
    return true;
  }
  while (is_letter(*s)) ++s;
  if (s - *p < 3) return false;
  *p = s;
  return true;
}

// The limit is checked after each digit, so a long run of digits fails before it can overflow. A
// failure may leave *p inside the number, so callers must give up the whole text.
bool read_number(const char** p, int max, int* out) {
  if (!is_digit(**p)) return false;
  int n = 0;
  while (is_digit(**p)) {
    n = n * 10 + (**p - '0');
    if (n > max) return false;
    ++*p;
  }
  *out = n;
  return true;
}

// hh[:mm[:ss]], with a sign where signed.
bool read_time(const char** p, bool is_signed, int32_t* out) {
  int sign = 1;
  if (is_signed && (**p == '+' || **p == '-')) {
    if (**p == '-') sign = -1;
    ++*p;
  }
  int h, m = 0, s = 0;
  if (!read_number(p, 167, &h)) return false;
  if (**p == ':') {
    ++*p;
    if (!read_number(p, 59, &m)) return false;
    if (**p == ':') {
      ++*p;
      if (!read_number(p, 59, &s)) return false;
    }
  }
  *out = sign * (h * 3600 + m * 60 + s);
  return true;
}

bool read_change(const char** p, ZoneChange* c) {
  if (**p == 'M') {
    ++*p;
    c->kind = 'M';
    if (!read_number(p, 12, &c->month) || c->month < 1 || **p != '.') return false;
    ++*p;
    if (!read_number(p, 5, &c->week) || c->week < 1 || **p != '.') return false;
    ++*p;
    if (!read_number(p, 6, &c->weekday)) return false;
  } else if (**p == 'J') {
    ++*p;
    c->kind = 'J';
    if (!read_number(p, 365, &c->day) || c->day < 1) return false;
  } else {
    c->kind = 'D';
    if (!read_number(p, 365, &c->day)) return false;
  }
  // Without a "/time" the change comes at 02:00 local time.
  c->time = 2 * 3600;
  if (**p == '/') {
    ++*p;
    if (!read_time(p, true, &c->time)) return false;
  }
  return true;
}

bool is_leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days from 1970-01-01 to the date, and back.
int64_t days_from_civil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // Days before the month, from March: 0, 31 for April, 61 for May.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civil_from_days(int64_t z, LocalTime* out) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Taking out the leap days first keeps the last day of a leap year from counting as the next
  // year.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  out->year = static_cast<int>(yoe + era * 400 + (m <= 2));
  out->month = m;
  out->day = d;
}

// Seconds from 1970 UTC to the change's local time in the year, reckoned
// as if that local time were UTC.
int64_t change_local(const ZoneChange& c, int64_t year) {
  int64_t day;
  if (c.kind == 'J') {
    day = days_from_civil(year, 1, 1) + c.day - 1;
    // J days never count February 29, so J60 is March 1 in every year.
    if (is_leap(year) && c.day >= 60) ++day;
  } else if (c.kind == 'D') {
    day = days_from_civil(year, 1, 1) + c.day;
  } else {
    int64_t first = days_from_civil(year, c.month, 1);
    int first_weekday = static_cast<int>(((first + 4) % 7 + 7) % 7);  // 1970-01-01 a Thursday
    // For M3.2.0 in 2024, March 1 is a Friday (5), so the first Sunday is 2 days on, March 3, and
    // the second is March 10.
    int64_t d = first + (c.weekday - first_weekday + 7) % 7 + 7 * (c.week - 1);
    while (d >= first + days_in_month(year, c.month)) d -= 7;  // week 5: the last one
    day = d;
  }
  return day * 86400 + c.time;
}

int64_t year_of(int64_t seconds) {
  LocalTime t;
  // Rounds down, not toward zero: second -1 belongs to day -1.
  int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  civil_from_days(days, &t);
  return t.year;
}

// Daylight saving is in force at the moment utc.
bool in_dst(const ZoneRule& z, int64_t utc) {
  if (!z.has_dst) return false;
  int64_t year = year_of(utc - z.std_west);
  // Each change is written in the local time in force just before it, so the start takes the
  // standard offset and the end the daylight one.
  int64_t start = change_local(z.start, year) + z.std_west;
  int64_t end = change_local(z.end, year) + z.dst_west;
  // South of the equator the start falls later in the year than the end, and daylight time then
  // runs across the new year.
  return start < end ? utc >= start && utc < end : utc >= start || utc < end;
}

}  // namespace

// The month indexes the table unchecked and must be 1 to 12.
int days_in_month(int64_t year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1] + (month == 2 && is_leap(year) ? 1 : 0);
}

// Malformed text at any point gives a default ZoneRule, never a half-filled one.
ZoneRule zone_rule_parse(const char* text) {
  ZoneRule z;
  const char* p = text;
  int32_t west;
  if (!skip_name(&p) || !read_time(&p, true, &west)) return ZoneRule();
  z.std_west = west;
  if (*p == '\0') return z;
  if (!skip_name(&p)) return ZoneRule();
  z.has_dst = true;
  // Daylight time is one hour ahead unless the text says otherwise: "EST5EDT" gives 18000 and
  // 14400.
  z.dst_west = z.std_west - 3600;
  if (*p != ',' && *p != '\0') {
    if (!read_time(&p, true, &west)) return ZoneRule();
    z.dst_west = west;
  }
  if (*p == '\0') {
    // The rule of the United States since 2007.
    z.start.month = 3, z.start.week = 2, z.start.weekday = 0;
    z.end.month = 11, z.end.week = 1, z.end.weekday = 0;
    return z;
  }
  if (*p++ != ',' || !read_change(&p, &z.start) || *p++ != ',' || !read_change(&p, &z.end) ||
      *p != '\0')
    return ZoneRule();
  return z;
}

LocalTime zone_rule_local(const ZoneRule& zone, int64_t utc) {
  int64_t local = utc - (in_dst(zone, utc) ? zone.dst_west : zone.std_west);
  int64_t days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
  int64_t rest = local - days * 86400;
  LocalTime t;
  civil_from_days(days, &t);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

int64_t zone_rule_utc(const ZoneRule& zone, const LocalTime& t) {
  int64_t local = days_from_civil(t.year, t.month, t.day) * 86400 + t.hour * 3600 +
                  t.minute * 60 + t.second;
  // The daylight reading is tried first, so an hour that occurs twice in autumn means its first
  // pass. A time skipped in spring fails that test and takes the standard offset: 02:30 comes back
  // as 03:30 under a one-hour shift.
  int64_t as_dst = local + zone.dst_west;
  if (zone.has_dst && in_dst(zone, as_dst)) return as_dst;
  return local + zone.std_west;
}

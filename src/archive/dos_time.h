// The packed DOS date and time of a member, and its display form.
#ifndef ZARN_ARCHIVE_DOS_TIME_H_
#define ZARN_ARCHIVE_DOS_TIME_H_

#include <cstdint>

// High 16 bits the date word (day, month, years since 1980), low 16 bits
// the time word (seconds / 2, minutes, hours); local time fields.  Compared
// as signed numbers, so dates from 2044 on sort before all others.
using DosTimestamp = uint32_t;

inline uint16_t dos_date_word(DosTimestamp ts) {
  return static_cast<uint16_t>(ts >> 16);
}
inline uint16_t dos_time_word(DosTimestamp ts) {
  return static_cast<uint16_t>(ts & 0xFFFF);
}

// The earliest and latest times the fields can hold: 1980-01-01 00:00:00
// and 2107-12-31 23:59:58.
constexpr DosTimestamp DOS_TIME_MIN = 0x00210000;
constexpr DosTimestamp DOS_TIME_MAX = 0xFF9FBF7D;

// A moment in seconds since 1970 UTC as local date and time fields.  A
// moment the fields cannot hold becomes the nearest one they can, never a
// wrapped year.
DosTimestamp dos_time_of_moment(int64_t seconds);

// "YY-MM-DD hh:mm:ss" with a blank for a leading 0 of the hour, in a static
// buffer that the next call overwrites.
const char* format_dos_time(DosTimestamp ts);

#endif  // ZARN_ARCHIVE_DOS_TIME_H_

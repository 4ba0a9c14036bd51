#include "platform/dos_clock.h"

bool dos_words_to_fields(uint16_t date_word, uint16_t time_word, LocalTime* out) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  LocalTime t;
  t.year = 1980 + (date_word >> 9);
  t.month = (date_word >> 5) & 0x0F;
  t.day = date_word & 0x1F;
  t.hour = time_word >> 11;
  t.minute = (time_word >> 5) & 0x3F;
  t.second = (time_word & 0x1F) * 2;
  if (t.month < 1 || t.month > 12 || t.hour > 23 || t.minute > 59 || t.second > 59)
    return false;
  bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
  int month_days = kDays[t.month - 1] + (t.month == 2 && leap ? 1 : 0);
  if (t.day < 1 || t.day > month_days) return false;
  *out = t;
  return true;
}

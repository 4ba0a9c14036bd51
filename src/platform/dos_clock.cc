/*
 * Unpacks DOS date and time words by shift and mask, touching the caller's fields only once every
 * check has passed.
 */
#include "platform/dos_clock.h"

#include "platform/zone_rule.h"

bool dos_words_to_fields(uint16_t date_word, uint16_t time_word, LocalTime* out) {
  LocalTime t;
  t.year = 1980 + (date_word >> 9);
  t.month = (date_word >> 5) & 0x0F;
  t.day = date_word & 0x1F;
  t.hour = time_word >> 11;
  t.minute = (time_word >> 5) & 0x3F;
  // The field counts two-second steps: 29 gives 58, but 30 and 31 give 60 and 62, which the next
  // check refuses.
  t.second = (time_word & 0x1F) * 2;
  if (t.month < 1 || t.month > 12 || t.hour > 23 || t.minute > 59 || t.second > 59)
    return false;
  if (t.day < 1 || t.day > days_in_month(t.year, t.month)) return false;
  *out = t;
  return true;
}

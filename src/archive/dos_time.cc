#include "archive/dos_time.h"

#include <cstring>

#include "platform/platform.h"

namespace {

char time_text[18];

// Adds a digit to the '0' of the template; every field fits below 100.
void put_digits(int place, unsigned value) {
  time_text[place] = static_cast<char>(time_text[place] + (value / 10) % 10);
  time_text[place + 1] = static_cast<char>(time_text[place + 1] + value % 10);
}

}  // namespace

DosTimestamp dos_time_of_moment(int64_t seconds) {
  LocalTime tm;
  // A moment the system cannot break down lies far outside the fields.
  if (local_time(seconds, &tm) != 0) return seconds < 0 ? DOS_TIME_MIN : DOS_TIME_MAX;
  if (tm.year < 1980) return DOS_TIME_MIN;
  if (tm.year > 2107) return DOS_TIME_MAX;
  // A leap second has no place in the fields.
  int second = tm.second < 59 ? tm.second : 59;
  uint32_t time_word = static_cast<uint32_t>(second / 2 + tm.minute * 32 + tm.hour * 2048);
  uint32_t date_word = static_cast<uint32_t>(tm.day + tm.month * 32 + (tm.year - 1980) * 512);
  return date_word << 16 | time_word;
}

const char* format_dos_time(DosTimestamp ts) {
  std::memcpy(time_text, "00-00-00 00:00:00", sizeof time_text);
  put_digits(0, (ts >> 25) + 80);
  put_digits(3, (ts >> 21) & 0x0F);
  put_digits(6, (ts >> 16) & 0x1F);
  put_digits(9, (ts >> 11) & 0x1F);
  if (time_text[9] == '0') time_text[9] = ' ';
  put_digits(12, (ts >> 5) & 0x3F);
  put_digits(15, (ts & 0x1F) * 2);
  return time_text;
}

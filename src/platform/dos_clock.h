// DOS date and time words as local date and time fields, shared by the
// implementations of the platform layer.
#ifndef ZARN_PLATFORM_DOS_CLOCK_H_
#define ZARN_PLATFORM_DOS_CLOCK_H_

#include <cstdint>

#include "platform/platform.h"

// The fields that the words give; false when they name no real date and
// time (a month 13, a February 30th, a minute 60).
bool dos_words_to_fields(uint16_t date_word, uint16_t time_word, LocalTime* out);

#endif  // ZARN_PLATFORM_DOS_CLOCK_H_

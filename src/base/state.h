// The program's global state: written while the options are parsed, only
// read once the archives are worked on.
#ifndef ZARN_BASE_STATE_H_
#define ZARN_BASE_STATE_H_

#include <cstdint>

enum : uint16_t {
  OPT_JAPANESE = 0x01,  // -j: messages in Japanese
  OPT_OLDEST = 0x02,    // -o: the oldest member instead of the newest
  OPT_VERBOSE = 0x04,   // -v
  OPT_SFX = 0x08,       // -s: self-extractors by signature
  OPT_SFX_SCAN = 0x10,  // -S: scan the file for the first header
  OPT_QUERY = 0x20,     // -i: confirm the chosen time-stamp
  OPT_SELECT = 0x40,    // -I: pick the member at a question
};

constexpr int MAX_FILES = 4096;

extern uint16_t opt_flags;
// The archive names with their own bytes, as typed, read or found; they
// are opened so and shown in lower case with '/'.
extern char* file_list[MAX_FILES];
extern int16_t file_count;
extern char prog_name[13];

// Puts every global here back to its start value (for tests).
void reset_state();

#endif  // ZARN_BASE_STATE_H_

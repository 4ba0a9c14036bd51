/*
 * Holds the shared globals; a reset clears the pointers in file_list without freeing their
 * strings.
 */
#include "base/state.h"

#include <cstring>

uint16_t opt_flags;
char* file_list[MAX_FILES];
int16_t file_count;
char prog_name[13];

void reset_state() {
  opt_flags = 0;
  std::memset(file_list, 0, sizeof file_list);
  file_count = 0;
  std::memset(prog_name, 0, sizeof prog_name);
}

#include "base/output.h"

#include "base/state.h"

void put_text(FILE* stream, const char* s) { std::fputs(s, stream); }

void put_pair(FILE* stream, const char* english, const char* japanese) {
  put_text(stream, (opt_flags & OPT_JAPANESE) ? japanese : english);
}

void put_name(FILE* stream, const char* name) {
  // Runs of harmless bytes go out whole: standard error is unbuffered.
  const char* run = name;
  for (const char* p = name;; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 0x20 && c != 0x7F) continue;
    if (p > run) std::fwrite(run, 1, static_cast<size_t>(p - run), stream);
    if (c == '\0') return;
    std::fputc('?', stream);
    run = p + 1;
  }
}

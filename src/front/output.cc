/*
 * Sends messages whole through stdio and names byte by byte.
 */
#include "front/output.h"

#include "front/state.h"

void put_text(FILE* stream, const char* s) { std::fputs(s, stream); }

void put_pair(FILE* stream, const char* english, const char* japanese) {
  put_text(stream, (opt_flags & OPT_JAPANESE) ? japanese : english);
}

void put_name(FILE* stream, const char* name) {
  // Read as signed char, bytes from 0x80 up would test below 0x20 and become '?'.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
       *p != '\0'; ++p)
    std::putc((*p < 0x20 || *p == 0x7F) ? '?' : *p, stream);
}

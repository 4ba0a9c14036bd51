#include "base/output.h"

#include <cstring>
#include <string>

#include "base/char_width.h"
#include "base/state.h"
#include "platform/platform.h"

namespace {

// The bytes of the character at p that put_name writes as they are, or 0
// for one it shows as '?'; *len is the character's length.
size_t shown_len(const char* p, size_t* len) {
  unsigned char c = static_cast<unsigned char>(*p);
  *len = 1;
  if (c < 0x80) return c >= 0x20 && c != 0x7F ? 1 : 0;
  if (host_encoding != TEXT_UTF8) return 1;
  size_t n = utf8_len(p);
  if (n == 0) return 0;
  *len = n;
  // U+0080-U+009F are the C1 controls, CSI among them.
  if (c == 0xC2 && static_cast<unsigned char>(p[1]) < 0xA0) return 0;
  return n;
}

// put_name for a name in the encoding enc.
void put_name_as(FILE* stream, const char* name, TextEncoding enc) {
  // Runs of harmless bytes go out whole: standard error is unbuffered.
  const char* run = name;
  const char* p = name;
  for (;;) {
    size_t len = 1;
    if (*p != '\0' && shown_len(p, &len) != 0) {
      p += len;
      continue;
    }
    if (p > run) write_text(stream, run, static_cast<size_t>(p - run), enc);
    if (*p == '\0') return;
    write_text(stream, "?", 1, enc);
    p += len;
    run = p;
  }
}

}  // namespace

void put_text(FILE* stream, const char* s) { write_text(stream, s, std::strlen(s)); }

void put_pair(FILE* stream, const char* english, const char* japanese) {
  if (!(opt_flags & OPT_JAPANESE))
    put_text(stream, english);
  else if (host_encoding == TEXT_UTF8)
    put_text(stream, cp932_to_utf8(japanese).c_str());
  else
    write_text(stream, japanese, std::strlen(japanese), TEXT_SHIFT_JIS);
}

void put_name(FILE* stream, const char* name) { put_name_as(stream, name, host_encoding); }

void put_member_name(FILE* stream, const char* name) {
  bool utf8 = is_utf8(name);
  if (host_encoding == TEXT_UTF8 && !utf8)
    put_name(stream, cp932_to_utf8(name).c_str());
  else  // bytes as stored; a console reads a name that is no UTF-8 as Shift JIS
    put_name_as(stream, name, utf8 ? TEXT_UTF8 : TEXT_SHIFT_JIS);
}

size_t name_columns(const char* name) {
  if (host_encoding != TEXT_UTF8) return std::strlen(name);
  size_t columns = 0;
  for (const char* p = name; *p != '\0';) {
    size_t len;
    if (shown_len(p, &len) > 1)
      columns += static_cast<size_t>(char_width(char_code(p, len)));
    else
      ++columns;
    p += len;
  }
  return columns;
}

// The wildcard matcher against the rules read literally: a matcher that
// tries every length of every '*', shortest first, by calling itself.  It
// takes exponential time, so it gives up past a budget of steps; where it
// answers, the two must agree.  A run of stars must also answer as one
// star does.
//
// Input: one byte for the name's length (modulo 40), the name, one byte
// for the host's encoding (its top bit: UTF-8) and the length of the star
// runs, then the pattern.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "xargs/match.h"

namespace {

typedef const unsigned char* Cursor;

struct Reference {
  long budget;
  bool gave_up;
};

unsigned next_char(Cursor* p) {
  const char* s = reinterpret_cast<const char*>(*p);
  size_t n = valid_char_len(s);
  *p += n;
  return char_code(s, n);
}

// 'A'-'Z' OR 0x20; no other value changes.
unsigned folded(unsigned c) { return c >= 0x41 && c <= 0x5A ? c | 0x20 : c; }

bool barrier(Cursor n) { return *n == '\0' || *n == '.'; }

int reference(Reference* r, Cursor n, Cursor p) {
  for (;;) {
    if (--r->budget < 0) {
      r->gave_up = true;
      return 0;
    }
    switch (*p) {
      case '\0':
        return *n == '\0' ? 1 : 0;
      case '*':
        ++p;
        for (;;) {
          int v = reference(r, n, p);
          if (r->gave_up) return 0;
          if (v != 0) return v;
          if (barrier(n)) return 0;
          next_char(&n);
        }
      case '.':
        if (*n == '.')
          ++n;
        else if (*n != '\0')
          return 0;
        ++p;
        break;
      case '?':
        if (barrier(n)) return 0;
        next_char(&n);
        ++p;
        break;
      case '[': {
        if (barrier(n)) return 0;
        ++p;
        bool negated = *p == '^';
        if (negated) ++p;
        unsigned c = folded(next_char(&n));
        bool member = false;
        for (;;) {
          if (barrier(p)) return -1;
          unsigned low = next_char(&p);
          unsigned high = low;
          if (p[0] == '-' && p[1] != ']') {
            ++p;
            if (barrier(p)) return -1;
            high = next_char(&p);
          }
          if (folded(low) <= c && c <= folded(high)) member = true;
          if (*p == ']') break;
        }
        if (member == negated) return 0;
        ++p;
        break;
      }
      case static_cast<unsigned char>(BRACE_MARK): {
        if (barrier(n)) return 0;
        ++p;
        size_t longest = 0;
        for (;;) {
          Cursor q = n;
          bool ok = true;
          for (;;) {
            if (barrier(p)) return -1;
            unsigned pc = folded(next_char(&p));
            if (ok) ok = *q != '\0' && folded(next_char(&q)) == pc;
            if (*p == ',' || *p == '}') break;
          }
          size_t len = static_cast<size_t>(q - n);
          if (ok && len > longest) longest = len;
          if (*p == ',') ++p;
          if (*p == '}') break;
        }
        if (longest == 0) return 0;
        ++p;
        n += longest;
        break;
      }
      default: {
        unsigned pc = folded(next_char(&p));
        if (*n == '\0') return 0;
        if (folded(next_char(&n)) != pc) return 0;
        break;
      }
    }
  }
}

std::string printable(const std::string& s) {
  std::string out;
  char buf[8];
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

[[noreturn]] void report(const char* what, const std::string& name,
                         const std::string& pattern, int got, int want) {
  std::fprintf(stderr, "%s: name \"%s\" pattern \"%s\": %d, expected %d\n", what,
               printable(name).c_str(), printable(pattern).c_str(), got, want);
  std::abort();
}

// The bytes up to the first NUL: the strings the matcher sees.
std::string c_string(const uint8_t* p, size_t n) {
  size_t len = 0;
  while (len < n && p[len] != 0) ++len;
  return std::string(reinterpret_cast<const char*>(p), len);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t name_len = data[0] % 40;
  if (1 + name_len + 1 > size) return 0;
  std::string name = c_string(data + 1, name_len);
  unsigned char mode = data[1 + name_len];
  host_encoding = mode & 0x80 ? TEXT_UTF8 : TEXT_SHIFT_JIS;
  size_t run = 2 + (mode & 0x7F) % 100;
  size_t at = 2 + name_len;
  std::string pattern = c_string(data + at, size - at);

  int got = xargs_match(name.c_str(), pattern.c_str());
  if (got < -1 || got > 1) report("answer out of range", name, pattern, got, 0);
  Reference r = {20000, false};
  int want = reference(&r, reinterpret_cast<Cursor>(name.c_str()),
                       reinterpret_cast<Cursor>(pattern.c_str()));
  if (!r.gave_up && got != want) report("differs from the reference", name, pattern, got, want);

  // Inside a class or a group a '*' is a character of its own, so only
  // patterns without either can have their stars multiplied.
  if (pattern.find_first_of(std::string("[") + BRACE_MARK) == std::string::npos) {
    std::string wide;
    for (char c : pattern) wide.append(c == '*' ? run : 1, c);
    int w = xargs_match(name.c_str(), wide.c_str());
    if (w != got) report("runs of stars answer otherwise", name, wide, w, got);
  }
  return 0;
}

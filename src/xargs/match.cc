#include "xargs/match.h"

#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace {

typedef const unsigned char* Cursor;

// Names here may be far longer than 8.3, and k stars over a name of n
// characters can make n^k tries.  Each star remembers the name offsets
// from which the rest of the pattern has already failed; the rest is the
// same every time a given star is reached, so the answer is too.
const size_t kMemoStars = 64;
const size_t kMemoOffsets = 1024;
const size_t kMemoWords = kMemoOffsets / 64;

struct Match {
  Cursor name;
  size_t name_len;
  size_t rows_ready;  // stars whose row of failed offsets has been cleared
  uint64_t failed[kMemoStars][kMemoWords];
};

// One character as one number; a double-byte one only where its second
// byte is valid.
unsigned read_char(Cursor* p) {
  const char* s = reinterpret_cast<const char*>(*p);
  size_t n = valid_char_len(s);
  *p += n;
  return char_code(s, n);
}

unsigned fold(unsigned c) {
  return c < 0x80 ? static_cast<unsigned char>(ascii_lower(static_cast<char>(c))) : c;
}

bool at_barrier(Cursor n) { return *n == '\0' || *n == '.'; }

// Stars are first reached in order, each from within the one before, so
// rows are cleared in order as their star is met.
void memo_reach(Match* m, size_t star) {
  if (star != m->rows_ready || star >= kMemoStars) return;
  size_t used = m->name_len < kMemoOffsets ? m->name_len + 1 : kMemoOffsets;
  std::memset(m->failed[star], 0, (used + 63) / 64 * sizeof(uint64_t));
  m->rows_ready++;
}

bool memo_failed(const Match* m, size_t star, size_t off) {
  return star < m->rows_ready && off < kMemoOffsets &&
         (m->failed[star][off / 64] >> (off % 64) & 1) != 0;
}

void memo_fail(Match* m, size_t star, size_t off) {
  if (star < m->rows_ready && off < kMemoOffsets)
    m->failed[star][off / 64] |= uint64_t{1} << (off % 64);
}

// stars counts the '*' steps on the way to p, which names the star that
// p's next '*' is.
int match(Match* m, Cursor n, Cursor p, size_t stars) {
  for (;;) {
    switch (*p) {
      case '\0':
        return *n == '\0' ? 1 : 0;

      case '*': {
        ++p;
        size_t star = stars++;
        memo_reach(m, star);
        for (;;) {
          size_t off = static_cast<size_t>(n - m->name);
          if (!memo_failed(m, star, off)) {
            int r = match(m, n, p, stars);
            if (r != 0) return r;
            memo_fail(m, star, off);
          }
          if (at_barrier(n)) return 0;
          read_char(&n);
        }
      }

      case '.':
        if (*n == '.')
          ++n;
        else if (*n != '\0')
          return 0;
        ++p;
        break;

      case '?':
        if (at_barrier(n)) return 0;
        read_char(&n);
        ++p;
        break;

      case '[': {
        if (at_barrier(n)) return 0;
        ++p;
        bool negated = false;
        if (*p == '^') {
          negated = true;
          ++p;
        }
        Cursor after = n;
        unsigned c = fold(read_char(&after));
        bool member = false;
        // Read to the closing ']' even after a hit, so that a malformed
        // rest is always seen.
        for (;;) {
          if (at_barrier(p)) return -1;
          unsigned low = read_char(&p);
          unsigned high = low;
          if (p[0] == '-' && p[1] != ']') {
            ++p;
            if (at_barrier(p)) return -1;
            high = read_char(&p);
          }
          if (fold(low) <= c && c <= fold(high)) member = true;
          if (*p == ']') break;
        }
        if (member == negated) return 0;
        ++p;
        n = after;
        break;
      }

      case static_cast<unsigned char>(BRACE_MARK): {
        if (at_barrier(n)) return 0;
        ++p;
        size_t longest = 0;  // bytes of the name
        for (;;) {
          Cursor q = n;
          bool ok = true;
          // The first character always belongs to the alternative: ','
          // and '}' are looked for only after one has been read.
          for (;;) {
            if (at_barrier(p)) return -1;
            unsigned pc = fold(read_char(&p));
            if (ok) ok = *q != '\0' && fold(read_char(&q)) == pc;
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
        unsigned pc = fold(read_char(&p));
        if (*n == '\0') return 0;
        if (fold(read_char(&n)) != pc) return 0;
        break;
      }
    }
  }
}

}  // namespace

int xargs_match(const char* name, const char* pattern) {
  Match m;
  m.name = reinterpret_cast<Cursor>(name);
  m.name_len = std::strlen(name);
  m.rows_ready = 0;
  return match(&m, m.name, reinterpret_cast<Cursor>(pattern), 0);
}

#include "xargs/match.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "xargs/alloc.h"

namespace {

typedef const unsigned char* Cursor;

// Between two stars there is never a choice to make: a piece of the
// pattern either fails, or ends at one place of the name.  So the answer
// for each star and each place of the name is worked out once, from the
// last star back to the first, without recursion: time grows with the
// pattern's length times the name's, and the stack not at all.

const int kAtStar = 2;  // run_piece reached a star

// One character as one number; a Shift JIS pair only where its second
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

// Reads the class that begins just behind '[' and tests the folded
// character c against it.  Answers the position behind its ']', or null
// for a malformed class.  Every element is read, also after a hit, so that
// a malformed rest is always seen.
Cursor scan_class(Cursor p, unsigned c, bool* member) {
  bool negated = false;
  if (*p == '^') {
    negated = true;
    ++p;
  }
  bool hit = false;
  for (;;) {
    if (at_barrier(p)) return nullptr;
    unsigned low = read_char(&p);
    unsigned high = low;
    if (p[0] == '-' && p[1] != ']') {
      ++p;
      if (at_barrier(p)) return nullptr;
      high = read_char(&p);
    }
    if (fold(low) <= c && c <= fold(high)) hit = true;
    if (*p == ']') break;
  }
  *member = hit != negated;
  return p + 1;
}

// Reads the group of alternatives that begins just behind BRACE_MARK and
// compares each with the name at n.  Answers the position behind its '}',
// or null for a malformed group; *longest is the longest alternative that
// matched, in bytes of the name (0 for none).
Cursor scan_group(Cursor p, Cursor n, size_t* longest) {
  *longest = 0;
  for (;;) {
    Cursor q = n;
    bool ok = true;
    // The first character always belongs to the alternative: ',' and '}'
    // are looked for only after one has been read.
    for (;;) {
      if (at_barrier(p)) return nullptr;
      unsigned pc = fold(read_char(&p));
      if (ok) ok = *q != '\0' && fold(read_char(&q)) == pc;
      if (*p == ',' || *p == '}') break;
    }
    size_t len = static_cast<size_t>(q - n);
    if (ok && len > *longest) *longest = len;
    if (*p == ',') ++p;
    if (*p == '}') return p + 1;
  }
}

// Matches the pattern at p against the name at n up to the pattern's end
// or its next star.  Answers 1, 0 or -1, or kAtStar with *n_at the name's
// place at the star and *p_after the pattern behind the run of stars (a
// run matches what one star matches).
int run_piece(Cursor n, Cursor p, Cursor* n_at, Cursor* p_after) {
  for (;;) {
    switch (*p) {
      case '\0':
        return *n == '\0' ? 1 : 0;

      case '*':
        while (*p == '*') ++p;
        *n_at = n;
        *p_after = p;
        return kAtStar;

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
        Cursor after = n;
        bool member;
        p = scan_class(p + 1, fold(read_char(&after)), &member);
        if (p == nullptr) return -1;
        if (!member) return 0;
        n = after;
        break;
      }

      case static_cast<unsigned char>(BRACE_MARK): {
        if (at_barrier(n)) return 0;
        size_t longest;
        p = scan_group(p + 1, n, &longest);
        if (p == nullptr) return -1;
        if (longest == 0) return 0;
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

// The pattern behind the next run of stars that a piece beginning at p
// can reach, or null when its end or a malformed part comes first.  Reads
// the pattern exactly as run_piece does.
Cursor next_star(Cursor p) {
  static const unsigned char kNoName[] = "";
  for (;;) {
    switch (*p) {
      case '\0':
        return nullptr;
      case '*':
        while (*p == '*') ++p;
        return p;
      case '.':
      case '?':
        ++p;
        break;
      case '[': {
        bool member;
        p = scan_class(p + 1, 0, &member);
        if (p == nullptr) return nullptr;
        break;
      }
      case static_cast<unsigned char>(BRACE_MARK): {
        size_t longest;
        p = scan_group(p + 1, kNoName, &longest);
        if (p == nullptr) return nullptr;
        break;
      }
      default:
        read_char(&p);
        break;
    }
  }
}

// Working space: on the stack for the usual names and patterns, on the
// heap beyond.
struct Space {
  alignas(Cursor) unsigned char local[4096];
  void* heap = nullptr;
  Space() = default;
  Space(const Space&) = delete;
  Space& operator=(const Space&) = delete;
  ~Space() { std::free(heap); }
};

void* space_for(Space* s, size_t bytes) {
  if (bytes <= sizeof s->local) return s->local;
  s->heap = xargs_malloc(bytes);
  return s->heap;
}

}  // namespace

int xargs_match(const char* name_text, const char* pattern_text) {
  Cursor name = reinterpret_cast<Cursor>(name_text);
  Cursor n_at, p_after;
  int r = run_piece(name, reinterpret_cast<Cursor>(pattern_text), &n_at, &p_after);
  if (r != kAtStar) return r;

  size_t stars = 0;
  for (Cursor p = p_after; p != nullptr; p = next_star(p)) ++stars;
  size_t places = std::strlen(name_text) + 1;
  Space space;
  Cursor* after_star = static_cast<Cursor*>(
      space_for(&space, stars * sizeof(Cursor) + 2 * places));
  signed char* row = reinterpret_cast<signed char*>(after_star + stars);
  signed char* next_row = row + places;
  after_star[0] = p_after;
  for (size_t s = 1; s < stars; ++s) after_star[s] = next_star(after_star[s - 1]);

  // next_row[o]: the answer of star s + 1 reached at name offset o.  A
  // star tries the places from where it stands to the barrier, shortest
  // first, and the first answer that is not 0 is its answer.
  for (size_t s = stars; s-- > 0;) {
    for (size_t o = 0; o < places; ++o) {
      Cursor n, p;
      int v = run_piece(name + o, after_star[s], &n, &p);
      row[o] = static_cast<signed char>(v == kAtStar ? next_row[n - name] : v);
    }
    for (size_t o = places; o-- > 0;)
      if (row[o] == 0 && !at_barrier(name + o))
        row[o] = row[o + valid_char_len(name_text + o)];
    signed char* t = row;
    row = next_row;
    next_row = t;
  }
  return next_row[n_at - name];
}

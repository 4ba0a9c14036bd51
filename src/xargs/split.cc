#include "xargs/split.h"

#include <cstdlib>
#include <cstring>

#include "front/names.h"
#include "platform/platform.h"
#include "xargs/alloc.h"
#include "xargs/glob.h"

namespace {

const unsigned kListStep = 128;  // entries
const size_t kWordStart = 256;   // bytes of each word copy
const size_t kWordStep = 128;

// The list being built, and the current word in its two copies: the
// literal one that is stored, and the pattern one that is expanded.
struct Splitter {
  char** argv;
  int argc;
  unsigned capacity;
  char* literal;
  char* pattern;  // BRACE_MARK where an active '{' stands
  size_t size;    // of each copy
  size_t pos;     // next byte of both copies
  bool wild;
  bool no_sort;
};

// Both copies grow together once only the terminator's byte is left.
void make_room(Splitter* s) {
  if (s->pos < s->size - 1) return;
  s->size += kWordStep;
  s->literal = static_cast<char*>(xargs_realloc(s->literal, s->size));
  s->pattern = static_cast<char*>(xargs_realloc(s->pattern, s->size));
}

void put(Splitter* s, char literal, char pattern) {
  s->literal[s->pos] = literal;
  s->pattern[s->pos] = pattern;
  s->pos++;
}

// A double-byte character: the copies may grow between its two bytes.
void put_pair(Splitter* s, const char* p) {
  put(s, p[0], p[0]);
  make_room(s);
  put(s, p[1], p[1]);
}

bool is_wild_byte(char c) {
  return c == '*' || c == '?' || c == '[' || c == '{';
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The entry behind the last one must always exist for the closing null.
void add_entry(Splitter* s, char* word) {
  s->argv[s->argc++] = word;
  if (static_cast<unsigned>(s->argc) >= s->capacity) {
    s->capacity += kListStep;
    s->argv = static_cast<char**>(
        xargs_realloc(s->argv, s->capacity * sizeof(char*)));
  }
}

// Ends the current word: its expansion if it is wild and matches,
// otherwise the literal copy itself.
void finish_word(Splitter* s) {
  s->literal[s->pos] = '\0';
  s->pattern[s->pos] = '\0';
  int before = s->argc;
  if (s->wild) xargs_glob(s->pattern, nullptr, &s->argv, &s->argc, &s->capacity);
  if (s->argc == before) {
    char* word = static_cast<char*>(xargs_malloc(s->pos + 1));
    std::memcpy(word, s->literal, s->pos + 1);
    add_entry(s, word);
  } else if (!s->no_sort) {
    std::qsort(s->argv + before, static_cast<size_t>(s->argc - before),
               sizeof(char*), xargs_compare);
  }
}

// Reads the word of the argument text that begins at p, which is neither
// white space nor the end; answers the position behind it.
char* read_word(Splitter* s, char* p) {
  char quote = 0;
  s->pos = 0;
  s->wild = false;
  for (;;) {
    make_room(s);
    char c = *p;
    if (is_dbcs_lead(static_cast<unsigned char>(c)) && p[1] != '\0') {
      put_pair(s, p);
      p += 2;
    } else {
      // Tested before any escape, so the '{' of "\{" is never looked at.
      if (quote == 0 && is_wild_byte(c)) s->wild = true;
      if (quote != 0 && c == quote) {
        quote = 0;
      } else if (quote == 0 && (c == '\'' || c == '"')) {
        quote = c;
      } else if (c == '\\' && (p[1] == '"' || p[1] == '\'' || p[1] == '{')) {
        ++p;
        put(s, *p, *p);
      } else if (quote == 0 && c == '{') {
        put(s, '{', BRACE_MARK);
      } else {
        put(s, c, c);
      }
      ++p;
    }
    if (*p == '\0') return p;
    if (quote == 0 && (is_blank(*p) || *p == '\n')) return p;
  }
}

// Reads an argument that the system handed over whole: it is one word
// whatever it holds, and only the wildcard characters mean anything in it,
// since the shell has already taken its own quotes away.  Where a lead
// byte ends the argument it is a single byte, as at the end of a text.
void read_argument(Splitter* s, const char* p) {
  s->pos = 0;
  s->wild = false;
  while (*p != '\0') {
    make_room(s);
    char c = *p;
    if (is_dbcs_lead(static_cast<unsigned char>(c)) && p[1] != '\0') {
      put_pair(s, p);
      p += 2;
      continue;
    }
    if (is_wild_byte(c)) s->wild = true;
    put(s, c, c == '{' ? BRACE_MARK : c);
    ++p;
  }
}

}  // namespace

char** xargs_word_list = nullptr;

char* xargs_strlwr(char* s) {
  for (char* p = s; *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (is_dbcs_lead(c) && p[1] != '\0')
      ++p;
    else if (c >= 'A' && c <= 'Z')
      *p = static_cast<char>(c + 0x20);
  }
  return s;
}

int xargs_compare(const void* a, const void* b) {
  const unsigned char* x = *static_cast<const unsigned char* const*>(a);
  const unsigned char* y = *static_cast<const unsigned char* const*>(b);
  while (*x != '\0' && *x == *y) {
    ++x;
    ++y;
  }
  return *x - *y;
}

void xargs_split(char* text, int* argc, char*** argv) {
  Splitter s;
  const char* xargs = env_lookup("XARGS");
  s.no_sort = xargs != nullptr && std::strstr(xargs, "NO_SORT") != nullptr;
  s.size = kWordStart;
  s.literal = static_cast<char*>(xargs_malloc(s.size));
  s.pattern = static_cast<char*>(xargs_malloc(s.size));
  s.capacity = kListStep;
  s.argv = static_cast<char**>(xargs_malloc(s.capacity * sizeof(char*)));
  char** old = *argv;
  int old_argc = *argc;

  char* cr = std::strchr(text, '\r');
  if (cr != nullptr) *cr = '\0';
  while (is_blank(*text)) ++text;
  // Trailing blanks go first, so an open quote cannot take them in.
  size_t len = std::strlen(text);
  while (len > 0 && is_blank(text[len - 1])) text[--len] = '\0';

  s.argv[0] = xargs_strlwr(old[0]);
  s.argc = 1;
  for (;;) {
    while (is_blank(*text) || *text == '\n') ++text;
    if (*text == '\0') break;
    text = read_word(&s, text);
    finish_word(&s);
  }
  for (int i = 1; i < old_argc; ++i) {
    read_argument(&s, old[i]);
    finish_word(&s);
  }

  std::free(s.pattern);
  s.argv[s.argc] = nullptr;
  s.argv = static_cast<char**>(
      xargs_realloc(s.argv, (static_cast<size_t>(s.argc) + 1) * sizeof(char*)));
  std::free(s.literal);
  xargs_word_list = s.argv;
  *argc = s.argc;
  *argv = s.argv;
}

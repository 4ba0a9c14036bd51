#include "xargs/split.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "xargs/alloc.h"
#include "xargs/arg_list.h"
#include "xargs/glob.h"
#include "xargs/match.h"

namespace {

const size_t kWordStart = 256;   // bytes of each word copy

// The list being built, and the current word in its two copies: the
// literal one that is stored, and the pattern one that is expanded.
struct Splitter {
  ArgList list;
  char* literal;
  char* pattern;  // BRACE_MARK where an active '{' stands
  size_t size;    // of each copy
  size_t pos;     // next byte of both copies
  bool wild;
  bool no_sort;
  unsigned char* found;  // xargs_found_names of the list being built
  unsigned found_size;
  // Words sure to be file names less those that may be options: from
  // ENOUGH_NAMES on, parsing meets more than MAX_FILES names even if each
  // option took the word after it as its value.
  long names_less_options;
  bool enough;           // the rest of the words cannot change the outcome
};

// Both copies grow together until n bytes and the terminator fit; the
// size doubles, so a long word costs linear time.
void make_room(Splitter* s, size_t n) {
  if (s->pos + n < s->size) return;
  while (s->pos + n >= s->size) s->size *= 2;
  s->literal = static_cast<char*>(xargs_realloc(s->literal, s->size));
  s->pattern = static_cast<char*>(xargs_realloc(s->pattern, s->size));
}

void put(Splitter* s, char literal, char pattern) {
  s->literal[s->pos] = literal;
  s->pattern[s->pos] = pattern;
  s->pos++;
}

// A character of n bytes, copied alike into both copies.
void put_char(Splitter* s, const char* p, size_t n) {
  make_room(s, n);
  std::memcpy(s->literal + s->pos, p, n);
  std::memcpy(s->pattern + s->pos, p, n);
  s->pos += n;
}

bool is_wild_byte(char c) {
  return c == '*' || c == '?' || c == '[' || c == '{';
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Marks the entries from the one at index from on as found names or not.
void mark_found(Splitter* s, int from, unsigned char found) {
  if (s->found_size < s->list.capacity) {
    s->found_size = s->list.capacity;
    s->found = static_cast<unsigned char*>(xargs_realloc(s->found, s->found_size));
  }
  std::memset(s->found + from, found, static_cast<size_t>(s->list.argc - from));
}

// Ends the current word: its expansion if it is wild and matches,
// otherwise the literal copy itself.
void finish_word(Splitter* s) {
  s->literal[s->pos] = '\0';
  s->pattern[s->pos] = '\0';
  int before = s->list.argc;
  if (s->wild && xargs_glob(s->pattern, nullptr, &s->list) == 1) s->enough = true;
  if (s->list.argc == before) {
    char* word = static_cast<char*>(xargs_malloc(s->pos + 1));
    std::memcpy(word, s->literal, s->pos + 1);
    arg_push(&s->list, word);
    mark_found(s, before, 0);
    s->names_less_options += word[0] == '-' ? -1 : 1;
  } else {
    if (!s->no_sort)
      std::qsort(s->list.argv + before, static_cast<size_t>(s->list.argc - before),
                 sizeof(char*), xargs_compare);
    mark_found(s, before, 1);
    s->names_less_options += s->list.argc - before;
  }
  if (s->names_less_options >= ENOUGH_NAMES) s->enough = true;
}

// Reads the word of the argument text that begins at p, which is neither
// white space nor the end; answers the position behind it.
char* read_word(Splitter* s, char* p) {
  char quote = 0;
  s->pos = 0;
  s->wild = false;
  for (;;) {
    make_room(s, 1);
    char c = *p;
    size_t n = char_len(p);
    if (n > 1) {
      put_char(s, p, n);
      p += n;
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
    size_t n = char_len(p);
    if (n > 1) {
      put_char(s, p, n);
      p += n;
      continue;
    }
    make_room(s, 1);
    char c = *p;
    if (is_wild_byte(c)) s->wild = true;
    put(s, c, c == '{' ? BRACE_MARK : c);
    ++p;
  }
}

// The byte at p (not the NUL) as a report shows it: a single-byte letter
// in lower case and '\' as '/', the bytes of a longer character as they
// are.  *rest counts the bytes of the current character after p.
unsigned char shown_byte(const char* p, size_t* rest) {
  unsigned char c = static_cast<unsigned char>(*p);
  if (*rest > 0) {
    --*rest;
    return c;
  }
  *rest = char_len(p) - 1;
  if (*rest > 0) return c;
  return c == '\\' ? '/' : static_cast<unsigned char>(ascii_lower(*p));
}

}  // namespace

char** xargs_word_list = nullptr;
unsigned char* xargs_found_names = nullptr;

int xargs_compare(const void* a, const void* b) {
  const char* x = *static_cast<const char* const*>(a);
  const char* y = *static_cast<const char* const*>(b);
  // As the names are shown first; names shown alike by their own bytes.
  size_t rest_x = 0, rest_y = 0;
  for (size_t i = 0;; ++i) {
    unsigned char cx = x[i] == '\0' ? 0 : shown_byte(x + i, &rest_x);
    unsigned char cy = y[i] == '\0' ? 0 : shown_byte(y + i, &rest_y);
    if (cx != cy) return cx - cy;
    if (cx == 0) break;
  }
  return std::strcmp(x, y);
}

void xargs_split(char* text, int* argc, char*** argv) {
  Splitter s;
  const char* xargs = env_lookup("XARGS");
  s.no_sort = xargs != nullptr && std::strstr(xargs, "NO_SORT") != nullptr;
  s.size = kWordStart;
  s.literal = static_cast<char*>(xargs_malloc(s.size));
  s.pattern = static_cast<char*>(xargs_malloc(s.size));
  arg_list_init(&s.list);
  // Marks of an earlier list would not belong to this one.
  std::free(xargs_found_names);
  xargs_found_names = nullptr;
  s.found = nullptr;
  s.found_size = 0;
  s.names_less_options = 0;
  s.enough = false;
  char** old = *argv;
  int old_argc = *argc;

  char* cr = std::strchr(text, '\r');
  if (cr != nullptr) *cr = '\0';
  while (is_blank(*text)) ++text;
  // Trailing blanks go first, so an open quote cannot take them in.
  size_t len = std::strlen(text);
  while (len > 0 && is_blank(text[len - 1])) text[--len] = '\0';

  arg_push(&s.list, xargs_strlwr(old[0]));
  mark_found(&s, 0, 0);
  while (!s.enough) {
    while (is_blank(*text) || *text == '\n') ++text;
    if (*text == '\0') break;
    text = read_word(&s, text);
    finish_word(&s);
  }
  for (int i = 1; i < old_argc && !s.enough; ++i) {
    read_argument(&s, old[i]);
    finish_word(&s);
  }

  std::free(s.pattern);
  std::free(s.literal);
  s.list.argv[s.list.argc] = nullptr;
  s.list.argv = static_cast<char**>(xargs_realloc(
      s.list.argv, (static_cast<size_t>(s.list.argc) + 1) * sizeof(char*)));
  xargs_word_list = s.list.argv;
  xargs_found_names = s.found;
  *argc = s.list.argc;
  *argv = s.list.argv;
}

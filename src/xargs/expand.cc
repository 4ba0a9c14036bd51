#include "xargs/expand.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "xargs/alloc.h"
#include "xargs/split.h"

namespace {

const size_t kTextStart = 256;

// A file read in text mode.
struct TextFile {
  InFile file;
  bool ended = false;
};

// The next byte, or -1 at the end.  Carriage returns vanish; a Ctrl-Z or
// a read error ends the file for good.
int text_getc(TextFile* t) {
  while (!t->ended) {
    unsigned char c;
    if (file_read(&t->file, &c, 1) != 1 || c == 0x1A) break;
    if (c != '\r') return c;
  }
  t->ended = true;
  return -1;
}

// Reads at most n - 1 bytes into dst, stopping after a newline, and puts
// the terminator behind them; answers false when nothing was read.
bool text_gets(char* dst, size_t n, TextFile* t) {
  size_t i = 0;
  while (i + 1 < n) {
    int c = text_getc(t);
    if (c < 0) break;
    dst[i++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (i == 0) return false;
  dst[i] = '\0';
  return true;
}

}  // namespace

char* xargs_config_path(const char* program_path) {
  size_t n = std::strlen(program_path);
  char* path = static_cast<char*>(xargs_malloc(n + sizeof ".cfg"));
  std::memcpy(path, program_path, n + 1);
  char* dot = nullptr;
  for (char* p = path; *p != '\0'; p += valid_char_len(p)) {
    if (*p == '\\' || *p == '/')
      dot = nullptr;
    else if (*p == '.')
      dot = p;
  }
  std::strcpy(dot != nullptr ? dot : path + n, ".cfg");
  return path;
}

char* xargs_read_config(const char* path) {
  size_t capacity = kTextStart;
  char* text = static_cast<char*>(xargs_malloc(capacity));
  text[0] = '\0';
  TextFile t;
  if (file_open(&t.file, path) != 0) return text;
  size_t len = 0;
  // A NUL read in a line cuts it there: the length is taken as a string's,
  // so the next piece overwrites the rest.  The text before the piece
  // holds no NUL, so only the piece needs measuring.
  while (text_gets(text + len, capacity - len, &t)) {
    len += std::strlen(text + len);
    if (len > 0 && text[len - 1] == '\n') text[len - 1] = ' ';
    if (len + 1 >= capacity) {
      capacity *= 2;  // so that a long line costs linear time
      text = static_cast<char*>(xargs_realloc(text, capacity));
    }
  }
  file_close(&t.file);
  return text;
}

void xargs_expand(int* argc, char*** argv) {
  char* path = xargs_config_path((*argv)[0]);
  // A path without a folder would name a file in the current folder,
  // which is not where the program lives.
  char* text;
  if (base_name_offset(path) != 0) {
    text = xargs_read_config(path);
  } else {
    text = static_cast<char*>(xargs_malloc(1));
    text[0] = '\0';
  }
  std::free(path);
  // A command line handed over as one text joins the file's text behind a
  // blank, and the splitter reads both alike.
  if (const char* tail = command_tail()) {
    size_t len = std::strlen(text), tail_len = std::strlen(tail);
    text = static_cast<char*>(xargs_realloc(text, len + 1 + tail_len + 1));
    text[len] = ' ';
    std::memcpy(text + len + 1, tail, tail_len + 1);
    *argc = 1;
  }
  xargs_split(text, argc, argv);
  std::free(text);
}

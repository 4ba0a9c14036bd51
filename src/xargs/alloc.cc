#include "xargs/alloc.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

const char kNoMemory[] = "not enought mem\r\n";

// Straight to the handle: the stderr stream may hold buffered text, and
// running out of memory must not depend on the stream getting more.
void write_stderr(const char* s, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(2, s, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    s += w;
    n -= static_cast<size_t>(w);
  }
}

}  // namespace

void xargs_fatal(const char* msg) {
  write_stderr("xargs: ", 7);
  write_stderr(msg, std::strlen(msg));
  std::exit(1);
}

void* xargs_malloc(size_t size) {
  // malloc(0) may answer null without having failed.
  void* p = std::malloc(size != 0 ? size : 1);
  if (p == nullptr) xargs_fatal(kNoMemory);
  return p;
}

void* xargs_realloc(void* block, size_t size) {
  void* p = std::realloc(block, size != 0 ? size : 1);
  if (p == nullptr) xargs_fatal(kNoMemory);
  return p;
}

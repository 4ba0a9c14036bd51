#include "xargs/alloc.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

const char kNoMemory[] = "not enought mem\r\n";

}  // namespace

// Straight to the handle: the stderr stream may hold buffered text, and
// running out of memory must not depend on the stream getting more.
void xargs_fatal(const char* msg) {
  write_error_handle("xargs: ", 7);
  write_error_handle(msg, std::strlen(msg));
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

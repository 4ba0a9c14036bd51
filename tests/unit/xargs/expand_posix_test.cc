// Configuration files and fatal exits with POSIX files and processes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "support/scratch_dir.h"
#include "xargs/alloc.h"
#include "xargs/expand.h"

namespace {

std::string read_config(const std::string& path) {
  char* t = xargs_read_config(path.c_str());
  std::string s = t;
  std::free(t);
  return s;
}

TEST(ConfigRead, NoFifoAndLinksFollowed) {
  ScratchDir dir;
  // A fifo without a writer must not make the reading wait.
  ASSERT_EQ(::mkfifo(dir.at("f.cfg").c_str(), 0600), 0);
  EXPECT_EQ(read_config(dir.at("f.cfg")), "");
  write_file(dir.at("real"), "-v\n");
  ASSERT_EQ(::symlink(dir.at("real").c_str(), dir.at("l.cfg").c_str()), 0);
  EXPECT_EQ(read_config(dir.at("l.cfg")), "-v ");
}

// Runs fn in a child whose standard error is a pipe; answers what it wrote
// there and its exit status.
template <typename Fn>
std::pair<std::string, int> in_child(Fn fn) {
  int p[2];
  if (::pipe(p) != 0) return {"pipe", -1};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(p[1], 2);
    ::close(p[0]);
    ::close(p[1]);
    fn();
    _exit(99);
  }
  ::close(p[1]);
  std::string err;
  char buf[256];
  ssize_t n;
  while ((n = ::read(p[0], buf, sizeof buf)) > 0) err.append(buf, static_cast<size_t>(n));
  ::close(p[0]);
  int st = 0;
  ::waitpid(pid, &st, 0);
  return {err, WIFEXITED(st) ? WEXITSTATUS(st) : -1};
}

TEST(Fatal, MessageOnHandleTwoAndStatusOne) {
  auto r = in_child([] {
    // Text still in the stream's buffer comes out after the message.
    std::setvbuf(stderr, nullptr, _IOFBF, 1024);
    std::fputs("buffered", stderr);
    xargs_fatal("not enought mem\r\n");
  });
  EXPECT_EQ(r.first, "xargs: not enought mem\r\nbuffered");
  EXPECT_EQ(r.second, 1);
}

TEST(Fatal, AllocationFailure) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator ends the program itself";
#endif
  size_t huge = SIZE_MAX / 2;
  auto m = in_child([huge] { std::free(xargs_malloc(huge)); });
  EXPECT_EQ(m.first, "xargs: not enought mem\r\n");
  EXPECT_EQ(m.second, 1);
  auto r = in_child([huge] { std::free(xargs_realloc(xargs_malloc(8), huge)); });
  EXPECT_EQ(r.first, "xargs: not enought mem\r\n");
  EXPECT_EQ(r.second, 1);
}

}  // namespace

#include "xargs/expand.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/scopes.h"
#include "support/scratch_dir.h"
#include "support/words.h"
#include "xargs/alloc.h"

namespace {


std::string config_path(const char* program) {
  char* p = xargs_config_path(program);
  std::string s = p;
  std::free(p);
  return s;
}

std::string read_config(const std::string& path) {
  char* t = xargs_read_config(path.c_str());
  std::string s = t;
  std::free(t);
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return s;
}

// Runs xargs_expand on the program path and arguments as main hands them
// over; answers argv[0] and the words behind it.
Words expand(const std::string& program, Words args) {
  std::string path = program;
  std::vector<char*> old = make_argv(path.data(), args);
  int argc = static_cast<int>(old.size()) - 1;
  char** argv = old.data();
  xargs_expand(&argc, &argv);
  EXPECT_EQ(argv[argc], nullptr);
  Words words = {argv[0]};
  Words rest = take_words(argv, argc, 1);
  words.insert(words.end(), rest.begin(), rest.end());
  return words;
}

TEST(ConfigPath, ExtensionOfTheLastComponent) {
  struct Case {
    const char* program;
    const char* config;
  } cases[] = {
      {"A:\\BIN\\ZARN.EXE", "A:\\BIN\\ZARN.cfg"},
      {"A:\\V1.2\\ZARN", "A:\\V1.2\\ZARN.cfg"},
      {"ZARN.OLD.EXE", "ZARN.OLD.cfg"},
      {"", ".cfg"},
      {"/opt/v1.2/bin/zarn", "/opt/v1.2/bin/zarn.cfg"},
      {"a:zarn.exe", "a:zarn.cfg"},
      // 0x83 0x5C is one character: its second byte is no separator.
      {"A:\\X.Y\x83\x5CZ", "A:\\X.cfg"},
      // 0x83 before '/' (no second byte) is a byte of its own.
      {"A:\\X.Y\x83/Z", "A:\\X.Y\x83/Z.cfg"},
      {"A:\\X\x83", "A:\\X\x83.cfg"},
  };
  for (const Case& c : cases) EXPECT_EQ(config_path(c.program), c.config) << c.program;
}

TEST(ConfigRead, TextModeLines) {
  ScratchDir dir;
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"-o\r\nname.lzh\r\n", "-o name.lzh "},
      {"-o\nname.lzh", "-o name.lzh"},
      {"a\rb\n\r\n", "ab  "},
      {"x y\n\x1A" "after\n", "x y "},
      {"x\x1A", "x"},
      // A NUL cuts its line, line end and all.
      {std::string("ab\0cd\nef\n", 9), "abef "},
      {std::string("\0gone\nkept\n", 11), "kept "},
      {"", ""},
  };
  for (const Case& c : cases) {
    write_file(dir.at("z.cfg"), c.bytes);
    EXPECT_EQ(read_config(dir.at("z.cfg")), c.text) << c.bytes;
  }
  // Lines longer than the room left arrive in pieces and join unchanged.
  for (size_t n : {254, 255, 256, 510, 511, 512, 600, 2000}) {
    std::string line(n, 'a');
    line[n - 1] = 'z';
    write_file(dir.at("z.cfg"), line);
    EXPECT_EQ(read_config(dir.at("z.cfg")), line) << n;
    write_file(dir.at("z.cfg"), line + "\r\n" + line + "\n");
    EXPECT_EQ(read_config(dir.at("z.cfg")), line + " " + line + " ") << n;
  }
}

TEST(ConfigRead, OnlyRegularFiles) {
  ScratchDir dir;
  EXPECT_EQ(read_config(dir.at("none.cfg")), "");
  make_dir(dir.at("d.cfg"));
  EXPECT_EQ(read_config(dir.at("d.cfg")), "");
  // A fifo without a writer must not make the reading wait.
  ASSERT_EQ(::mkfifo(dir.at("f.cfg").c_str(), 0600), 0);
  EXPECT_EQ(read_config(dir.at("f.cfg")), "");
  write_file(dir.at("real"), "-v\n");
  ASSERT_EQ(::symlink(dir.at("real").c_str(), dir.at("l.cfg").c_str()), 0);
  EXPECT_EQ(read_config(dir.at("l.cfg")), "-v ");
}

TEST(Expand, ConfigWordsComeBeforeTheArguments) {
  ScratchDir dir;
  make_dir(dir.at("Bin"));
  write_file(dir.at("Bin/zarn.cfg"), "-o \"my file.lzh\"\r\n'*.C'\r\n\x1A-j\r\n");
  EXPECT_EQ(expand(dir.at("Bin/zarn"), {"-n", "a b.lzh"}),
            (Words{lower(dir.at("Bin/zarn")), "-o", "my file.lzh", "*.C", "-n", "a b.lzh"}));
  EXPECT_EQ(expand(dir.at("Bin/other"), {"x"}), (Words{lower(dir.at("Bin/other")), "x"}));
}

TEST(Expand, NoConfigFromTheCurrentFolder) {
  ScratchDir dir;
  write_file(dir.at(".cfg"), "-v\n");
  write_file(dir.at("zarn.cfg"), "-v\n");
  Words empty, bare, relative;
  {
    WorkingDir in(dir.path);
    empty = expand("", {"a"});
    bare = expand("zarn", {"a"});
    relative = expand("./zarn", {"a"});
  }
  EXPECT_EQ(empty, (Words{"", "a"}));
  EXPECT_EQ(bare, (Words{"zarn", "a"}));
  // A folder given in the program's path is the program's own.
  EXPECT_EQ(relative, (Words{"./zarn", "-v", "a"}));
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

/*
 * Checks the steps that put configured options before a program's arguments: deriving the
 * configuration path from the program path, reading that file as text, and merging its words into
 * argc and argv. The first two are called directly through small helpers that copy the returned C
 * string and free it. The last runs on an argument list built as for main, and reads the file that
 * a test has written beside the program path. Files live in a scratch folder made anew for each
 * test that needs one.
 */
#include "xargs/expand.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/scopes.h"
#include "support/scratch_dir.h"
#include "platform/platform.h"
#include "support/words.h"

namespace {


std::string config_path(const char* program) {
  char* p = xargs_config_path(program);
  std::string s = p;
  std::free(p);
  return s;
}

std::string read_config(const std::string& path) {
  char* t = xargs_read_config(path.c_str());
  // A null here would be undefined behaviour, so a missing file too has to come back as an empty
  // string.
  std::string s = t;
  std::free(t);
  return s;
}

std::string lower(std::string s) {
  // Only ASCII capitals move, 'A' (65) to 'a' (97); all other bytes stay.
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return s;
}

// Runs xargs_expand on the program path and arguments as main hands them
// over; answers argv[0] and the words behind it.
Words expand(const std::string& program, Words args) {
  // The program path comes back in lower case, so it gets a writable copy of its own.
  std::string path = program;
  std::vector<char*> old = make_argv(path.data(), args);
  // The list ends in a null that argc leaves out.
  int argc = static_cast<int>(old.size()) - 1;
  char** argv = old.data();
  // Both are passed by address and may be replaced, so the results are read through argv, not old.
  xargs_expand(&argc, &argv);
  EXPECT_EQ(argv[argc], nullptr);
  Words words = {argv[0]};
  Words rest = take_words(argv, argc, 1);
  words.insert(words.end(), rest.begin(), rest.end());
  return words;
}

// Only a dot behind the last separator starts an extension: ZARN.OLD.EXE loses just .EXE, while
// the dot in V1.2 stays and .cfg is appended.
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

// A line feed becomes one blank, carriage returns vanish and 0x1A ends the text, so "a\rb\n\r\n"
// gives "ab" and two blanks.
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
    // The differing last byte shows up a piece that is lost, repeated or out of order.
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
}

TEST(Expand, ConfigWordsComeBeforeTheArguments) {
  if (command_tail() != nullptr)
    GTEST_SKIP() << "the arguments come from the command-line text; the end-to-end tests run that";
  ScratchDir dir;
  make_dir(dir.at("Bin"));
  // The quotes keep "my file.lzh" one word and *.C unexpanded; -j lies behind 0x1A and must not
  // appear.
  write_file(dir.at("Bin/zarn.cfg"), "-o \"my file.lzh\"\r\n'*.C'\r\n\x1A-j\r\n");
  EXPECT_EQ(expand(dir.at("Bin/zarn"), {"-n", "a b.lzh"}),
            (Words{lower(dir.at("Bin/zarn")), "-o", "my file.lzh", "*.C", "-n", "a b.lzh"}));
  EXPECT_EQ(expand(dir.at("Bin/other"), {"x"}), (Words{lower(dir.at("Bin/other")), "x"}));
}

TEST(Expand, NoConfigFromTheCurrentFolder) {
  if (command_tail() != nullptr)
    GTEST_SKIP() << "the arguments come from the command-line text; the end-to-end tests run that";
  ScratchDir dir;
  // An empty program path gives exactly this name, so reading it would add -v.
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

}  // namespace

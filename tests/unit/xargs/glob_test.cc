#include "xargs/glob.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/scopes.h"
#include "support/words.h"
#include "xargs/match.h"

namespace {

typedef Words Names;

struct Expansion {
  int result = 0;
  Names names;              // the entries appended, in order
  unsigned capacity = 0;    // the capacity afterwards
  bool restored = false;    // the pattern is as it was given
};

// Expands word as the splitter would, with '{' standing for BRACE_MARK,
// into a list that already holds one entry.
Expansion expand(const std::string& word, unsigned capacity = 128) {
  std::string pattern = word;
  for (char& c : pattern)
    if (c == '{') c = BRACE_MARK;
  std::vector<char> copy(pattern.begin(), pattern.end());
  copy.push_back('\0');

  ArgList list;
  list.capacity = capacity;
  list.argv = static_cast<char**>(std::malloc(capacity * sizeof(char*)));
  char first[] = "zarn";
  list.argv[0] = first;
  list.argc = 1;
  Expansion e;
  e.result = xargs_glob(copy.data(), nullptr, &list);
  e.capacity = list.capacity;
  e.restored = std::strcmp(copy.data(), pattern.c_str()) == 0;
  EXPECT_EQ(list.argv[0], first);
  // The entry after the last one is where the splitter puts its null.
  list.argv[list.argc] = nullptr;
  e.names = take_words(list.argv, list.argc, 1);
  return e;
}

Names sorted(Names v) {
  std::sort(v.begin(), v.end());
  return v;
}

void touch(const std::string& path) { write_file(path, "x"); }

// SUB and DIR.EXT are directories; X.C is read-only.
void make_worked_tree(const ScratchDir& d) {
  make_dir(d.at("SUB"));
  make_dir(d.at("SUB/DEEP"));
  make_dir(d.at("DIR.EXT"));
  touch(d.at("ABC.TXT"));
  touch(d.at("README"));
  touch(d.at("X.C"));
  std::filesystem::permissions(d.at("X.C"), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
  touch(d.at("SUB/ONE.C"));
  touch(d.at("SUB/TWO.H"));
  touch(d.at("SUB/DEEP/F.C"));
  touch(d.at("DIR.EXT/Y.C"));
}

TEST(Glob, WorkedExample) {
  ScratchDir d;
  make_worked_tree(d);
  WorkingDir in(d.path);
  struct Row {
    const char* word;
    Names names;  // sorted: directory order is the system's
  } rows[] = {
      // Typed parts as typed, found names as the folder spells them.
      {"*", {"README"}},
      {"*.*", {"ABC.TXT", "README", "X.C"}},
      {"SUB\\*.c", {"SUB\\ONE.C"}},
      {"*/*.c", {"SUB/ONE.C"}},
      {"*.*/*.c", {"DIR.EXT/Y.C", "SUB/ONE.C"}},
      {"*\\*\\*.c", {"SUB\\DEEP\\F.C"}},
      {"SUB/D*/F.C", {"SUB/DEEP/F.C"}},
      {"{abc,readme}.txt", {"ABC.TXT"}},
      {"sub/*.{c,h}", {"sub/ONE.C", "sub/TWO.H"}},
      {"*/", {}},
  };
  for (const Row& r : rows) {
    Expansion e = expand(r.word);
    EXPECT_EQ(e.result, 0) << r.word;
    EXPECT_TRUE(e.restored) << r.word;
    EXPECT_EQ(sorted(e.names), r.names) << r.word;
  }
}

TEST(Glob, PrefixesAndSeparatorsAsTyped) {
  ScratchDir d;
  make_worked_tree(d);
  WorkingDir in(d.path);
  struct Row {
    const char* word;
    Names names;
  } rows[] = {
      {"c:*.c", {"c:X.C"}},
      {"C:SUB\\*.C", {"C:SUB\\ONE.C"}},
      {"c:*/*.h", {"c:SUB/TWO.H"}},
      {"SUB/DEEP\\*.c", {"SUB/DEEP\\F.C"}},
      {"sub\\*/*.*", {"sub\\DEEP/F.C"}},
      {"./SUB/*.h", {"./SUB/TWO.H"}},
  };
  for (const Row& r : rows) {
    Expansion e = expand(r.word);
    EXPECT_EQ(e.result, 0) << r.word;
    EXPECT_EQ(sorted(e.names), r.names) << r.word;
  }
}

// Names on disk are in lower case from here on: exact spellings keep the
// tests free of the platform's case lookup.
TEST(Glob, KindsOfEntries) {
  ScratchDir d;
  touch(d.at("f.txt"));
  touch(d.at(".dot.txt"));
  make_dir(d.at("d.txt"));
  touch(d.at("d.txt/x"));
  make_dir(d.at("nodot"));
  touch(d.at("nodot/x"));
  make_dir(d.at(".hid"));
  touch(d.at(".hid/x"));
  // Links and fifos are POSIX things; the names they add show only there.
  Names files = {"f.txt"}, dirs = {"d.txt/x", "nodot/x"};
#ifndef _WIN32
  ASSERT_EQ(::symlink("f.txt", d.at("l.txt").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", d.at("b.txt").c_str()), 0);
  ASSERT_EQ(::symlink("d.txt", d.at("ld.txt").c_str()), 0);
  ASSERT_EQ(::mkfifo(d.at("p.txt").c_str(), 0644), 0);
  files = {"f.txt", "l.txt"};
  dirs = {"d.txt/x", "ld.txt/x", "nodot/x"};
#endif
  WorkingDir in(d.path);
  struct Row {
    const char* word;
    Names names;
  } rows[] = {
      // Regular files and links to them; no folder, fifo or broken link.
      {"*.*", files},
      // Inner components enter folders and links to them only, and a
      // component without '.' only those without an extension.
      {"*.*/x", dirs},
      {"*/x", {"nodot/x"}},
      // Names beginning with '.' are never taken.
      {".*", {}},
      {".*/x", {}},
      {"?*.txt", files},
  };
  for (const Row& r : rows) {
    Expansion e = expand(r.word);
    EXPECT_EQ(e.result, 0) << r.word;
    EXPECT_EQ(sorted(e.names), r.names) << r.word;
  }
}

TEST(Glob, MalformedComponent) {
  ScratchDir d;
  make_dir(d.at("with"));
  touch(d.at("with/XA"));
  touch(d.at("with/XB"));
  make_dir(d.at("without"));
  touch(d.at("without/A"));
  touch(d.at("without/B"));
  WorkingDir in(d.path);

  // Reached at XA: the expansion ends at once with nothing appended.
  Expansion e = expand("WITH/x[ab");
  EXPECT_EQ(e.result, -1);
  EXPECT_EQ(e.names, Names{});
  e = expand("*/x[ab");
  EXPECT_EQ(e.result, -1);
  EXPECT_EQ(e.names, Names{});

  // No name gets as far as the class.
  e = expand("WITHOUT/x[ab");
  EXPECT_EQ(e.result, 0);
  EXPECT_TRUE(e.restored);
  EXPECT_EQ(e.names, Names{});

  // A folder that does not exist is a search that finds nothing.
  e = expand("NONE/*.c");
  EXPECT_EQ(e.result, 0);
  EXPECT_TRUE(e.restored);
  EXPECT_EQ(e.names, Names{});
}

TEST(Glob, CapacityGrowsBy128) {
  ScratchDir d;
  for (int i = 0; i < 130; ++i) touch(d.at("F" + std::to_string(i) + ".LZH"));
  WorkingDir in(d.path);
  // One entry is in the list already: 127 more names reach 128.
  Expansion e = expand("*.lzh", 128);
  EXPECT_EQ(e.names.size(), 130u);
  EXPECT_EQ(e.capacity, 256u);
  e = expand("f1?.lzh", 4);
  EXPECT_EQ(e.names.size(), 10u);
  EXPECT_EQ(e.capacity, 132u);
  // Exactly filling a capacity grows it: the closing null needs a place.
  e = expand("f[1-3].lzh", 4);
  EXPECT_EQ(e.names.size(), 3u);
  EXPECT_EQ(e.capacity, 132u);
  e = expand("f[1-2].lzh", 4);
  EXPECT_EQ(e.capacity, 4u);
}

TEST(Glob, StopsOnceTheWordFoundMoreNamesThanARunTakes) {
  ScratchDir d;
  make_dir(d.at("sub"));
  for (int i = 0; i < ENOUGH_NAMES + 3; ++i) touch(d.at("sub/" + std::to_string(i)));
  WorkingDir in(d.path);
  Expansion e = expand("*/*");
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ(e.names.size(), static_cast<size_t>(ENOUGH_NAMES));
  e = expand("sub/1*");
  EXPECT_EQ(e.result, 0);
}

#ifndef _WIN32  // links to folders are POSIX things
TEST(Glob, FoldersAlreadyOnTheSearchPathAreNotEnteredAgain) {
  ScratchDir d;
  touch(d.at("x.c"));
  make_dir(d.at("a"));
  touch(d.at("a/y.c"));
  ASSERT_EQ(::symlink("..", d.at("a/up").c_str()), 0);
  ASSERT_EQ(::symlink(".", d.at("a/self").c_str()), 0);
  ASSERT_EQ(::symlink("a", d.at("b").c_str()), 0);
  ASSERT_EQ(::symlink(".", d.at("here").c_str()), 0);
  WorkingDir in(d.path);
  struct Row {
    const char* word;
    Names names;
  } rows[] = {
      // b leads to a, but neither is inside the other.
      {"*/*.c", {"a/y.c", "b/y.c"}},
      {"*/*/*.c", {}},
      {"*/*/*/*/*/*/*/*/*.c", {}},
      // Typed folders are taken as they stand.
      {"a/up/*.c", {"a/up/x.c"}},
      {"a/up/*/*.c", {"a/up/a/y.c", "a/up/b/y.c"}},
  };
  for (const Row& r : rows) {
    Expansion e = expand(r.word);
    EXPECT_EQ(e.result, 0) << r.word;
    EXPECT_TRUE(e.restored) << r.word;
    EXPECT_EQ(sorted(e.names), r.names) << r.word;
  }
}
#endif

TEST(Glob, LongFoundNamesGrowTheBuffer) {
  ScratchDir d;
#ifdef _WIN32
  const size_t n = 70;  // a whole path there stays within 260 bytes
#else
  const size_t n = 255;
#endif
  std::string a(n, 'a'), b(n, 'b'), c(n - 5, 'C');
  make_dir(d.at(a));
  make_dir(d.at(a + "/" + b));
  touch(d.at(a + "/" + b + "/" + c + ".C"));
  WorkingDir in(d.path);
  Expansion e = expand("*/*/*.c");
  EXPECT_EQ(e.result, 0);
  EXPECT_TRUE(e.restored);
  EXPECT_EQ(e.names, Names{a + "/" + b + "/" + c + ".C"});
}

TEST(Glob, DoubleByteNames) {
#ifdef _WIN32
  if (::GetACP() != 932) GTEST_SKIP() << "Shift JIS names need the Japanese code page";
#endif
  ScratchDir d;
  // 0x95 0x5C holds a '\' code and 0x83 0x41 an 'A' code as second bytes.
  std::string dir = "\x83\x41\x95\x5C";
  make_dir(d.at(dir));
  touch(d.at(dir + "/\x83\x41Z.C"));
  WorkingDir in(d.path);
  Expansion e = expand(dir + "\\*.c");
  EXPECT_EQ(e.result, 0);
  EXPECT_EQ(e.names, Names{dir + "\\\x83\x41Z.C"});
  e = expand("?*/*.c");
  EXPECT_EQ(e.names, Names{dir + "/\x83\x41Z.C"});
#ifndef _WIN32  // Windows names hold no control bytes
  // The system gives names as they are: a leading 0x05 is no encoding.
  touch(d.at("\x05" "E5.C"));
  e = expand("?e5.c");
  EXPECT_EQ(e.names, Names{"\x05" "E5.C"});
#endif
}

}  // namespace

// The Windows directory search, with kinds of entries as the DOS search
// gave them, and the attribute that the search leaves out but a time
// setting need not.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/scopes.h"
#include "support/scratch_dir.h"

namespace {

std::vector<std::string> listed(const char* search_path, unsigned mask) {
  std::vector<std::string> names;
  FindRecord rec;
  for (int r = find_first(search_path, mask, &rec); r == 0; r = find_next(&rec))
    names.push_back(std::string(rec.name) + ((rec.attrib & FIND_DIRS) ? "/" : ""));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PlatformWindows, HiddenAndSystemEntriesNeverShow) {
  ScratchDir d;
  for (const char* f : {"plain.lzh", "hidden.lzh", "system.lzh", "ro.lzh"})
    write_file(d.at(f), "x");
  make_dir(d.at("dir"));
  make_dir(d.at("hiddendir"));
  ASSERT_TRUE(::SetFileAttributesA(d.at("hidden.lzh").c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(::SetFileAttributesA(d.at("system.lzh").c_str(), FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(::SetFileAttributesA(d.at("ro.lzh").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(::SetFileAttributesA(d.at("hiddendir").c_str(),
                                   FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
  WorkingDir in(d.path);
  using Names = std::vector<std::string>;
  EXPECT_EQ(listed("*.*", FIND_FILES), (Names{"plain.lzh", "ro.lzh"}));
  EXPECT_EQ(listed("x", FIND_DIRS), (Names{"dir/", "plain.lzh", "ro.lzh"}));
  // A path with a folder, in either separator, and a drive of its own.
  EXPECT_EQ(listed((d.path + "\\*").c_str(), FIND_FILES), (Names{"plain.lzh", "ro.lzh"}));
  std::string drive = d.path.substr(0, 2);
  EXPECT_EQ(listed((drive + "*").c_str(), FIND_FILES), (Names{"plain.lzh", "ro.lzh"}));
  FindRecord rec;
  EXPECT_EQ(find_first("missing/*", FIND_FILES, &rec), -1);
}

TEST(PlatformWindows, ReadOnlyFilesTakeTheirTime) {
  ScratchDir d;
  write_file(d.at("ro.lzh"), "x");
  ASSERT_TRUE(::SetFileAttributesA(d.at("ro.lzh").c_str(), FILE_ATTRIBUTE_READONLY));
  InFile f;
  ASSERT_EQ(file_open(&f, d.at("ro.lzh").c_str()), 0);
  EXPECT_EQ(file_set_dos_time(&f, 0x1867, 0xA354), 0);
  file_close(&f);
  ASSERT_TRUE(::SetFileAttributesA(d.at("ro.lzh").c_str(), FILE_ATTRIBUTE_NORMAL));
}

}  // namespace

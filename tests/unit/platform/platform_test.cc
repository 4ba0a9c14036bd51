/*
 * Runs the file and folder calls of the platform layer against real files in a scratch directory.
 * One test packs DOS date and time words, applies them to an open file and reads the file's times
 * back. Another moves through a file larger than one read, and the last compares folder ids
 * reached by different spellings of a path.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "support/lha_writer.h"
#include "support/scopes.h"
#include "support/scratch_dir.h"

namespace {

// Nothing is range-checked, so impossible dates such as month 13 can be built. 1992-07-09 gives 12
// << 9 | 7 << 5 | 9 = 6377.
uint16_t date_word(int y, int mo, int d) {
  return static_cast<uint16_t>((y - 1980) << 9 | mo << 5 | d);
}
// Seconds are stored halved, so only even values survive the round trip.
uint16_t time_word(int h, int mi, int s) {
  return static_cast<uint16_t>(h << 11 | mi << 5 | s / 2);
}

TEST(Platform, SetDosTimeTakesRealTimesOnly) {
  ZoneScope utc("UTC");  // local fields and UTC seconds agree
  ScratchDir dir;
  std::string path = dir.at("a.lzh");
  write_file(path, "x");
  struct Case {
    uint16_t date, time;
    time_t expect;  // 0: refused
  } cases[] = {
      {date_word(1992, 7, 9), time_word(9, 20, 30), utc_seconds(1992, 7, 9, 9, 20, 30)},
      {date_word(2000, 2, 29), time_word(23, 59, 58), utc_seconds(2000, 2, 29, 23, 59, 58)},
      {date_word(2107, 12, 31), time_word(0, 0, 0), utc_seconds(2107, 12, 31)},
      {date_word(2100, 2, 29), 0, 0},  // 2100 is no leap year
      {date_word(1999, 4, 31), 0, 0},
      {date_word(1999, 0, 1), 0, 0},
      {date_word(1999, 13, 1), 0, 0},
      {date_word(1999, 1, 0), 0, 0},
      {date_word(1999, 1, 1), time_word(24, 0, 0), 0},
      {date_word(1999, 1, 1), time_word(0, 60, 0), 0},
      {date_word(1999, 1, 1), 30, 0},  // 60 seconds
  };
  for (const Case& c : cases) {
    // Known times before every case let a refusal show as an unchanged modification time.
    set_file_times(path, 1000000000, 1000000000);
    InFile f;
    ASSERT_EQ(file_open(&f, path.c_str()), 0);
    int r = file_set_dos_time(&f, c.date, c.time);
    file_close(&f);
    EXPECT_EQ(r, c.expect ? 0 : -1) << c.date << " " << c.time;
    EXPECT_EQ(file_mtime(path), c.expect ? c.expect : 1000000000) << c.date << " " << c.time;
    if (access_times_kept()) {
      EXPECT_EQ(file_atime(path), 1000000000);
    }
  }
}

TEST(Platform, ReadsAndSeeksStayInsideTheFile) {
  ScratchDir dir;
  std::string bytes;
  // The pattern repeats only every 256 bytes, so a read from a slightly wrong offset shows up.
  for (int i = 0; i < 10000; ++i) bytes.push_back(static_cast<char>(i * 7));
  write_file(dir.at("f"), bytes);
  InFile f;
  ASSERT_EQ(file_open(&f, dir.at("f").c_str()), 0);
  char buf[16];
  // Across the end of the read buffer, then back before it.
  ASSERT_EQ(file_seek_set(&f, 4090), 0);
  ASSERT_EQ(file_read(&f, buf, 16), 16u);
  EXPECT_EQ(std::string(buf, 16), bytes.substr(4090, 16));
  // The position is 4090 + 16 = 4106, so this lands on 106.
  ASSERT_EQ(file_seek_cur(&f, -4000), 0);
  ASSERT_EQ(file_read(&f, buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), bytes.substr(106, 4));
  // From 110 this would reach -1; the refused seek must leave the position alone.
  EXPECT_EQ(file_seek_cur(&f, -111), -1);
  EXPECT_EQ(file_tell(&f), 110u);
  // Past the end a seek succeeds and a read delivers nothing.
  ASSERT_EQ(file_seek_cur(&f, 0xFFFFFFFFll), 0);
  EXPECT_EQ(file_read(&f, buf, 16), 0u);
  ASSERT_EQ(file_seek_set(&f, 9995), 0);
  EXPECT_EQ(file_read(&f, buf, 16), 5u);
}

}  // namespace

TEST(Platform, FolderIdsTellFoldersApart) {
  ScratchDir d;
  make_dir(d.at("Sub"));
  write_file(d.at("file"), "x");
  WorkingDir in(d.path);
  FolderId sub, link, cur, cur2;
  // The folder was made as "Sub", so the lookup has to cope with both the other case and the
  // backslash.
  ASSERT_EQ(folder_id("sub\\*.*", &sub), 0);  // spelt as the program does
#ifndef _WIN32
  ASSERT_EQ(::symlink("Sub", d.at("link").c_str()), 0);
  ASSERT_EQ(folder_id("link/x", &link), 0);
  EXPECT_TRUE(sub.volume == link.volume && sub.index == link.index);
#endif
  // A pattern without a folder part stands for the current folder.
  ASSERT_EQ(folder_id("*", &cur), 0);
  // The drive of the current folder (any letter where there is one file
  // system).
  std::string drive = std::filesystem::current_path().root_name().string();
  ASSERT_EQ(folder_id(((drive.empty() ? "c:" : drive) + "sub/../*").c_str(), &cur2), 0);
  EXPECT_TRUE(cur.volume == cur2.volume && cur.index == cur2.index);
  // Guards against an id that is the same for every folder.
  EXPECT_FALSE(sub.volume == cur.volume && sub.index == cur.index);
  FolderId none;
  EXPECT_EQ(folder_id("missing/*", &none), -1);
  EXPECT_EQ(folder_id("file/*", &none), -1);
}

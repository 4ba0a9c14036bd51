// One archive at a time: the member whose time it gets, its report and
// its new date, and the files and headers that are no archive.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/archive_dir.h"

namespace {

// Three runs on the same file move its date forward to 2010, back to 1985 and forward again, so
// each expected date differs from the one the run before left behind.
TEST(Touch, NewestAndOldestAtEveryLevel) {
  for (int level = 0; level <= 2; ++level) {
    Archive a;
    // Level 2 keeps UTC seconds; in TZ=UTC they read as the same fields.
    auto stamp = [&](int y, int mo, int d, int h, int mi, int s) -> uint32_t {
      return level == 2 ? static_cast<uint32_t>(utc_seconds(y, mo, d, h, mi, s))
                        : dos_stamp(y, mo, d, h, mi, s);
    };
    // The newest member stands in the middle and the oldest at the end, so taking the first or the
    // last member by position fails the default run. The seconds are even because a DOS stamp
    // counts in steps of two; an odd second could not come back exactly at levels 0 and 1.
    a.put("arc.lzh", {stored_member("dir\\mid.txt", stamp(1992, 7, 9, 9, 20, 30), level),
                      stored_member("newest.doc", stamp(2010, 10, 5, 14, 3, 4), level),
                      stored_member("Oldest.C", stamp(1985, 2, 28, 23, 59, 58), level)});
    RunResult r = a.run({"-v", "ARC.LZH"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "") << "level " << level;
    // The name is padded to 13 columns: seven characters of arc.lzh and six blanks. It shows in
    // lower case although the command line had capitals.
    EXPECT_EQ(r.out, "arc.lzh      10-10-05 14:03:04  (newest.doc)\n") << "level " << level;
    EXPECT_EQ(file_mtime(a.dir.at("arc.lzh")), utc_seconds(2010, 10, 5, 14, 3, 4));

    r = a.run({"-o", "-v", "arc.lzh"});
    EXPECT_EQ(r.out, "arc.lzh      85-02-28 23:59:58  (oldest.c)\n") << "level " << level;
    EXPECT_EQ(file_mtime(a.dir.at("arc.lzh")), utc_seconds(1985, 2, 28, 23, 59, 58));

    // Without -v nothing is said.
    r = a.run({"arc.lzh"});
    EXPECT_EQ(r.out + r.err, "");
    // The run before left 1985 here, so finding 2010 again proves that the silent run did change
    // the date.
    EXPECT_EQ(file_mtime(a.dir.at("arc.lzh")), utc_seconds(2010, 10, 5, 14, 3, 4));
  }
}

TEST(Touch, EqualTimesNameTheFirstAndTheAccessTimeStays) {
  Archive a;
  uint32_t t = dos_stamp(1999, 12, 31, 23, 59, 58);
  // The two equal stamps are the newest, so the default run has to settle a tie, while -o has a
  // single candidate at the end of the archive.
  std::string path = a.put("same.lzh", {stored_member("first", t), stored_member("second", t),
                                        stored_member("early", dos_stamp(1990, 1, 1, 0, 0, 0))});
  // A recent access time, newer than the old date, is one that reading
  // the file leaves alone; only a time set with the date would move it.
  time_t accessed = ::time(nullptr) - 10;
  set_file_times(path, accessed, 1000000000);
  RunResult r = a.run({"-v", "same.lzh"});
  EXPECT_EQ(r.out, "same.lzh     99-12-31 23:59:58  (first)\n");
  r = a.run({"-v", "-o", "same.lzh"});
  EXPECT_EQ(r.out, "same.lzh     90-01-01  0:00:00  (early)\n");
  // Not an exact match, since a read may still move the access time forward. Setting it along with
  // the date would put it back to 1999 or 1990, far below the value.
  EXPECT_GE(file_atime(path), accessed);
}

TEST(Touch, FilesThatAreNoArchive) {
  Archive a;
  write_file(a.dir.at("text.lzh"), "just some text, no header here\n");
  write_file(a.dir.at("empty.lzh"), "");
  make_dir(a.dir.at("folder.lzh"));
  // An assertion that ends the test, because the expected status and messages below count on the
  // fifo being there.
  ASSERT_EQ(::mkfifo(a.dir.at("pipe.lzh").c_str(), 0644), 0);
  std::vector<std::string> names = {"text.lzh", "empty.lzh", "folder.lzh", "pipe.lzh"};

  // Without -v the text file and the empty file go unmentioned; the names that can't be opened as
  // files are reported either way.
  RunResult quiet = a.run(names);
  EXPECT_EQ(quiet.status, 2);  // the folder and the fifo
  EXPECT_EQ(quiet.out, "");
  // A folder and a fifo are no files; the fifo does not make it wait.
  EXPECT_EQ(quiet.err, "folder.lzh   can't be found\npipe.lzh     can't be found\n");

  names.insert(names.begin(), "-v");
  RunResult loud = a.run(names);
  EXPECT_EQ(loud.err,
            "text.lzh     isn't LHA's archive file\n"
            "empty.lzh    isn't LHA's archive file\n"
            "folder.lzh   can't be found\n"
            "pipe.lzh     can't be found\n");

  // The list still holds -v from the run before, so the words are now -j, -v and the four names.
  names.insert(names.begin(), "-j");
  RunResult ja = a.run(names);
  // Searching backwards from position 0 tests for a prefix. The literals are split after \x83
  // because a following A or C would be read as another hex digit.
  EXPECT_EQ(ja.err.rfind("text.lzh     \x82\xCDLHA\x82\xCC\x83" "A\x81[\x83J\x83" "C\x83u\x82\xC5"
                         "\x82\xCD\x82\xC8\x82\xA2\n", 0),
            0u);
  EXPECT_NE(ja.err.find("pipe.lzh     \x82\xAA\x82\xDD\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\n"),
            std::string::npos);
}

TEST(Touch, NamesOnDiskInAnyCase) {
  Archive a;
  make_dir(a.dir.at("Sub"));
  a.put("Sub/README.LZH", {stored_member("a.txt", dos_stamp(2001, 2, 3, 4, 5, 6))});
  RunResult r = a.run({"-v", "SUB\\ReadMe.lzh"});
  EXPECT_EQ(r.err, "");
  // The report shows the typed path in lower case with '/' for the backslash, while the file keeps
  // its own spelling on disk, as the next check relies on.
  EXPECT_EQ(r.out, "sub/readme.lzh   01-02-03  4:05:06  (a.txt)\n");
  EXPECT_EQ(file_mtime(a.dir.at("Sub/README.LZH")), utc_seconds(2001, 2, 3, 4, 5, 6));
}

TEST(Touch, DisplayPrefixKeepsLongPaths) {
  Archive a;
  std::string deep = "a-folder-name-that-is-long/another-long-folder-name/and-one-more-folder";
  std::string path;
  // Parents are made before their children: the first slash is at 26, which gives the outermost
  // folder, and ++i steps past it to the next one. The last folder has no slash behind it and is
  // made after the loop.
  for (size_t i = 0; (i = deep.find('/', i)) != std::string::npos; ++i)
    make_dir(a.dir.at(deep.substr(0, i)));
  make_dir(a.dir.at(deep));
  a.put(deep + "/verylongname.lzh", {stored_member("x", dos_stamp(2000, 1, 1, 0, 0, 0))});
  RunResult r = a.run({"-v", deep + "/verylongname.lzh"});
  // The base name has 16 characters, more than the 13 columns, so a single blank parts it from the
  // date and nothing is cut.
  EXPECT_EQ(r.out, deep + "/verylongname.lzh 00-01-01  0:00:00  (x)\n");
}

TEST(Touch, LevelTwoTimesInEveryZone) {
  Archive a;
  // 700000000 is 1992-03-07 20:26:40 UTC. POSIX zone strings count westward, so JST-9 is nine
  // hours ahead, giving 5:26:40 on the next day, and EST5EDT is five behind in March, giving
  // 15:26:40.
  std::string path = a.put("l2.lzh", {stored_member("utc.txt", 700000000, 2)});
  struct Case {
    const char* tz;  // null: unset
    const char* line;
  } cases[] = {
      {"JST-9", "l2.lzh       92-03-08  5:26:40  (utc.txt)\n"},
      {"Asia/Tokyo", "l2.lzh       92-03-08  5:26:40  (utc.txt)\n"},
      {"UTC", "l2.lzh       92-03-07 20:26:40  (utc.txt)\n"},
      {"EST5EDT", "l2.lzh       92-03-07 15:26:40  (utc.txt)\n"},
      {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // Asia/Tokyo is the one row starting with 'A', and the one that needs a zone file.
    if (c.tz && c.tz[0] == 'A' &&
        (windows_program() || ::access("/usr/share/zoneinfo/Asia/Tokyo", R_OK) != 0))
      continue;  // no zone database here
    // Resets the date, or the 700000000 left by the row before would satisfy the check even if
    // this run did nothing.
    set_file_times(path, 1000000000, 1000000000);
    set_env(&a.job, "TZ", c.tz ? c.tz : "", c.tz == nullptr);
    RunResult r = a.run({"-v", "l2.lzh"});
    // With TZ unset the text depends on the machine's own zone, so that row checks the file's time
    // alone.
    if (c.line != nullptr) {
      EXPECT_EQ(r.out, c.line) << c.tz;
    }
    // In every zone the file's time is the member's own instant.
    EXPECT_EQ(file_mtime(path), 700000000) << (c.tz ? c.tz : "unset");
  }
}

TEST(Touch, RefusedChangeIsReported) {
  if (::geteuid() != 0 || windows_program()) GTEST_SKIP() << "needs a file that another user owns";
  Archive a;
  ::chmod(a.dir.path.c_str(), 0755);
  std::string path = a.put("root.lzh", {stored_member("m", dos_stamp(2000, 1, 1, 0, 0, 0))});
  ::chmod(path.c_str(), 0644);
  // The modes set above let the other user reach and read the archive, but setting a chosen time
  // takes the owner or root, so the run fails at that last step.
  a.job.drop_privileges = true;
  RunResult r = a.run({"root.lzh"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "root.lzh     can't change time-stamp\n");
  // Had the change gone through, this would be 946684800, the member's 2000-01-01.
  EXPECT_EQ(file_mtime(path), 1000000000);
  r = a.run({"-vj", "root.lzh"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "root.lzh     \x82\xCC\x83^\x83" "C\x83\x80\x83X\x83^\x83\x93\x83v\x82\xF0"
                   "\x95\xCF\x8DX\x82\xC5\x82\xAB\x82\xC8\x82\xA2\n");
}

TEST(Touch, BrokenHeadersEndTheWalk) {
  Archive a;
  // The sound member is the oldest of the three. A damaged header that was wrongly counted would
  // be newer, win the default choice and show its own name in the report.
  std::string good = lha_member(stored_member("good.txt", dos_stamp(1994, 4, 4, 4, 4, 4)));
  std::string later = lha_member(stored_member("later.txt", dos_stamp(2005, 5, 5, 5, 5, 6)));
  std::string l2 = lha_member(stored_member("l2.txt", 1500000000, 2));

  std::string zero_size = later;
  zero_size[0] = 0;
  std::string huge_packed = later;
  // Bytes 7 to 10 hold the packed size, low byte first, so it becomes 4294967295.
  huge_packed[7] = huge_packed[8] = huge_packed[9] = huge_packed[10] = '\xFF';
  std::string name_past_header = later;
  // Byte 21 is the name's length, now 240, far more than this short header holds.
  name_past_header[21] = '\xF0';
  std::string chain_out = l2;
  chain_out[24] = '\xF0';  // first extended header larger than the header
  std::string tiny_l2 = l2;
  // A level-2 header starts with its total size in two bytes; 5 is less than the 26 bytes of its
  // fixed fields.
  tiny_l2[0] = 5;
  tiny_l2[1] = 0;

  struct Case {
    const char* what;
    std::string bytes;
    const char* member;
  } cases[] = {
      {"cut in the front", good + later.substr(0, 15), "good.txt"},
      {"cut in the name", good + later.substr(0, 25), "good.txt"},
      {"header size 0", good + zero_size, "good.txt"},
      {"name past the header", good + name_past_header, "good.txt"},
      {"extended header past the header", good + chain_out, "good.txt"},
      {"level-2 size below its fields", good + tiny_l2, "good.txt"},
      // The last member's data runs past the end; its own time still counts.
      {"packed size past the end", good + huge_packed, "later.txt"},
  };
  for (const Case& c : cases) {
    write_file(a.dir.at("bad.lzh"), c.bytes);
    RunResult r = a.run({"-v", "bad.lzh"});
    // Damage behind a readable member is no error: the walk stops there and the archive is dated
    // from what it had found.
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
    EXPECT_NE(r.out.find(std::string("(") + c.member + ")\n"), std::string::npos)
        << c.what << ": " << r.out;
  }
}

TEST(Touch, DirectoryEntriesArePassedOver) {
  Archive a;
  // The directory is newer than the file, 1600000000 against 1200000000, so counting it would
  // change both the date and the name reported.
  LhaMember dir;
  dir.level = 2;
  dir.method = "-lhd-";
  dir.time = 1600000000;
  dir.name_header = false;
  // Extended header 0x02 carries the directory name, in which LHA uses 0xFF as the path separator.
  dir.ext = {{0x02, std::string("sub\xFF", 4)}};
  a.put("dirs.lzh", {dir, stored_member("sub.txt", 1200000000, 2)});
  RunResult r = a.run({"-v", "dirs.lzh"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(file_mtime(a.dir.at("dirs.lzh")), 1200000000);
  EXPECT_NE(r.out.find("(sub.txt)"), std::string::npos);

  // An archive of directories alone has no member to take.
  a.put("only.lzh", {dir});
  // The message is the one for an archive where no member fits the patterns, though no -t was
  // given.
  r = a.run({"-v", "only.lzh"});
  EXPECT_EQ(r.err, "only.lzh     doesn't include MATCHFILEs\n");
}

}  // namespace

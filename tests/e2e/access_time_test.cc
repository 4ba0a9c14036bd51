// The one change zarn makes to a disk is an archive's modification time:
// every access time stays as it was, for the archives it stamps and for
// the files and folders it only reads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/archive_dir.h"
#include "support/bytes.h"

namespace {

// Older than the modification time, so that a mount with relatime would
// renew it on the first read.
constexpr time_t kAccessed = 900000000;

TEST(AccessTime, OnlyTheModificationTimeChanges) {
  // The Windows program asks to keep them, and wine sets them instead.
  if (windows_program()) GTEST_SKIP() << "wine keeps no access times";
  Archive a;
  const uint32_t member = dos_stamp(2001, 2, 3, 4, 5, 6);
  const time_t stamped = utc_seconds(2001, 2, 3, 4, 5, 6);
  a.put("stamped.lzh", {stored_member("a.txt", member)});
  a.put("nomatch.lzh", {stored_member("a.txt", member)});
  write_file(a.dir.at("text.lzh"), "no header in here\n");
  write_file(a.dir.at("setup.exe"), code(3000) + lha_archive({stored_member("a.txt", member)}));
  write_file(a.dir.at("plain.exe"), code(70000));
  make_dir(a.dir.at("d"));
  a.put("d/in.lzh", {stored_member("a.txt", member)});
  // A copy of the program with a configuration file beside it.
  make_dir(a.dir.at("bin"));
  write_file(a.dir.at("bin/zarn"), read_file(zarn_binary()));
  ::chmod(a.dir.at("bin/zarn").c_str(), 0755);
  write_file(a.dir.at("bin/zarn.cfg"), "-v\n");

  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* checked;  // the file or folder whose times are looked at
    time_t mtime;         // its modification time afterwards
  } cases[] = {
      {"a stamped archive", {"stamped.lzh"}, "stamped.lzh", stamped},
      {"an archive without a matching member", {"-t", "*.zzz", "nomatch.lzh"}, "nomatch.lzh",
       kOldTime},
      {"a file that is no archive", {"-v", "text.lzh"}, "text.lzh", kOldTime},
      {"a stamped self-extractor", {"-S", "setup.exe"}, "setup.exe", stamped},
      {"a file scanned to its end", {"-S", "plain.exe"}, "plain.exe", kOldTime},
      {"a folder searched by a wildcard", {"d/*.lzh"}, "d", kOldTime},
      {"the configuration file", {"nomatch.lzh"}, "bin/zarn.cfg", kOldTime},
  };
  for (const Case& c : cases) {
    std::string path = a.dir.at(c.checked);
    set_file_times(path, kAccessed, kOldTime);
    a.job.program = std::string(c.checked) == "bin/zarn.cfg" ? a.dir.at("bin/zarn") : "";
    RunResult r = a.run(c.args);
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(file_mtime(path), c.mtime) << c.what;
    EXPECT_EQ(file_atime(path), kAccessed) << c.what;
  }
}

}  // namespace

// Names as today's systems have them (spelled in either case, holding a
// '\', longer than 8.3) and an exit status that tells a failure.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "support/archive_dir.h"

namespace {

time_t at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return utc_seconds(year, month, day, hour, minute, second);
}

uint32_t stamp(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return dos_stamp(year, month, day, hour, minute, second);
}

const std::string kErase = "\r\x1b[2K";

// Every case runs in the same folder, each file back at kOldTime first.
struct Folder : Archive {
  Folder() {
    put("Report.lzh", {stored_member("a.txt", stamp(1991, 1, 1))});
    put("report.lzh", {stored_member("b.txt", stamp(1992, 2, 2))});
    put("back\\slash.lzh", {stored_member("c.txt", stamp(1993, 3, 3))});
    put("long.lzh", {stored_member("VeryLongName.txt", stamp(1995, 1, 1)),
                     stored_member("dir/a_very_long_member_name.txt", static_cast<uint32_t>(at(1996, 1, 1)), 2),
                     stored_member("abcdefghijkl", stamp(1997, 1, 1)),
                     stored_member("x.doc", stamp(1990, 1, 1))});
    put("h2_subdir_long.lzh", {stored_member("a.txt", stamp(1992, 7, 9, 9, 20, 30))});
    write_file(dir.at("notes.txt"), "no archive\n");
  }
  const std::vector<std::string> files = {"Report.lzh", "report.lzh", "back\\slash.lzh",
                                          "long.lzh", "h2_subdir_long.lzh", "notes.txt"};
};

TEST(TodaysSystems, NamesReportsAndStatus) {
  Folder f;
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out, err;
    std::vector<std::pair<std::string, time_t>> stamped;  // all others keep kOldTime
  } cases[] = {
      // Each name opens the file spelled so; both show in lower case.
      {{"-v", "Report.lzh", "report.lzh"}, "", 0,
       "report.lzh   91-01-01  0:00:00  (a.txt)\n"
       "report.lzh   92-02-02  0:00:00  (b.txt)\n", "",
       {{"Report.lzh", at(1991, 1, 1)}, {"report.lzh", at(1992, 2, 2)}}},
      // The expansion finds each once, in the order of its real spelling.
      {{"-v", "R*.LZH"}, "", 0,
       "report.lzh   91-01-01  0:00:00  (a.txt)\n"
       "report.lzh   92-02-02  0:00:00  (b.txt)\n", "",
       {{"Report.lzh", at(1991, 1, 1)}, {"report.lzh", at(1992, 2, 2)}}},
      // A '\' that belongs to the name.
      {{"-v", "back\\slash.lzh"}, "", 0, "back/slash.lzh    93-03-03  0:00:00  (c.txt)\n", "",
       {{"back\\slash.lzh", at(1993, 3, 3)}}},
      // Long member names are matched and shown whole.
      {{"-v", "-t*.txt", "long.lzh"}, "", 0,
       "long.lzh     96-01-01  0:00:00  (a_very_long_member_name.txt)\n", "",
       {{"long.lzh", at(1996, 1, 1)}}},
      {{"-vo", "-t*.TXT", "long.lzh"}, "", 0, "long.lzh     95-01-01  0:00:00  (verylongname.txt)\n",
       "", {{"long.lzh", at(1995, 1, 1)}}},
      {{"-v", "-ta_very_long_member_name.txt", "long.lzh"}, "", 0,
       "long.lzh     96-01-01  0:00:00  (a_very_long_member_name.txt)\n", "",
       {{"long.lzh", at(1996, 1, 1)}}},
      // Up to 12 bytes the short rule stays: abcdefghijkl has extension jkl.
      {{"-v", "-t*.jkl", "long.lzh"}, "", 0, "long.lzh     97-01-01  0:00:00  (abcdefghijkl)\n", "",
       {{"long.lzh", at(1997, 1, 1)}}},
      {{"-vI", "-t*.txt", "long.lzh"}, "ny", 0,
       "long.lzh     96-01-01  0:00:00  (a_very_long_member_name.txt)\n",
       "long.lzh     95-01-01  0:00:00  (verylongname.txt)  (y/n) ? " + kErase +
           "long.lzh     96-01-01  0:00:00  (a_very_long_member_name.txt)  (y/n) ? " + kErase,
       {{"long.lzh", at(1996, 1, 1)}}},
      // A long name keeps a blank before what follows it.  A missing
      // archive fails the run, after every archive has been worked on.
      {{"-v", "missing_long_name.lzh", "h2_subdir_long.lzh"}, "", 2,
       "h2_subdir_long.lzh 92-07-09  9:20:30  (a.txt)\n", "missing_long_name.lzh can't be found\n",
       {{"h2_subdir_long.lzh", at(1992, 7, 9, 9, 20, 30)}}},
      {{"gone.lzh", "long.lzh"}, "", 2, "", "gone.lzh     can't be found\n",
       {{"long.lzh", at(1997, 1, 1)}}},
      // No archive, no matching member, a "no": outcomes, not failures.
      {{"notes.txt", "-t*.zip", "long.lzh"}, "", 0, "", "", {}},
      {{"-i", "report.lzh"}, "n", 0, "", "report.lzh   92-02-02  0:00:00  (b.txt)  (y/n) ? " + kErase,
       {}},
      {{"-v"}, "", 1, "", "", {}},
  };
  for (const Case& c : cases) {
    for (const std::string& name : f.files) set_file_times(f.dir.at(name), kOldTime, kOldTime);
    std::string what;
    for (const std::string& a : c.args) what += a + " ";
    // On Windows every '\' separates.
    if (windows_program() && what.find('\\') != std::string::npos) continue;
    RunResult r = f.run(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << what;
    if (c.status != 1) {
      EXPECT_EQ(r.out, c.out) << what;
    } else {
      EXPECT_EQ(r.out.find("usage :"), r.out.find('\n') + 1) << what;
    }
    EXPECT_EQ(r.err, c.err) << what;
    for (const std::string& name : f.files) {
      time_t want = kOldTime;
      for (const auto& [stamped, time] : c.stamped)
        if (stamped == name) want = time;
      EXPECT_EQ(file_mtime(f.dir.at(name)), want) << what << name;
    }
  }
}

}  // namespace

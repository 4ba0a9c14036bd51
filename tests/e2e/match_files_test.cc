// -t: which members count for the time-stamp.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "support/lha_writer.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

// Each member has its own year, so the reported year tells which one was picked. Patterns ignore
// case and look at the last part of a name, so x.c finds src\x.c. Name and extension are matched
// apart: ".txt" takes any name with that extension, while "*" takes only readme, which has none;
// otherwise that row would give x.c of 1994.
TEST(MatchFileOption, ChoosesTheMembersThatCount) {
  for (int level = 0; level <= 2; ++level) {
    ScratchDir dir;
    // Level 2 stores UTC seconds, the lower levels DOS date fields; both give midnight on 1
    // January.
    auto stamp = [&](int y) -> uint32_t {
      return level == 2 ? static_cast<uint32_t>(utc_seconds(y, 1, 1)) : dos_stamp(y, 1, 1, 0, 0, 0);
    };
    std::string path = dir.at("arc.lzh");
    write_file(path, lha_archive({stored_member("a.txt", stamp(1991), level),
                                  stored_member("B.DOC", stamp(1992), level),
                                  stored_member("readme", stamp(1993), level),
                                  stored_member("src\\x.c", stamp(1994), level)}));
    struct Case {
      std::vector<std::string> args;
      const char* chosen;  // null: none matches
      int year;
    } cases[] = {
        {{}, "x.c", 1994},
        {{"-t*.doc"}, "b.doc", 1992},
        {{"-t", ".txt"}, "a.txt", 1991},
        {{"-t.TXT"}, "a.txt", 1991},
        {{"-tREADME"}, "readme", 1993},
        {{"-t*"}, "readme", 1993},
        {{"-tx.c"}, "x.c", 1994},
        {{"-t?.*"}, "x.c", 1994},
        {{"-ta.*", "-treadme"}, "readme", 1993},
        {{"-o", "-ta.*", "-treadme"}, "a.txt", 1991},
        {{"-t", "-v"}, "x.c", 1994},  // -t alone adds no pattern
        {{"-t*.zip"}, nullptr, 0},
        {{"-t*.zip", "-t*.arj"}, nullptr, 0},
    };
    for (const Case& c : cases) {
      // The rows share one archive, so the stamp of the row before must go: two rows in a row
      // expect 1991, and the second would pass without any work done.
      set_file_times(path, 1000000000, 1000000000);
      RunSpec job;
      job.cwd = dir.path;
      job.args = c.args;
      // The empty() test comes first because back() on an empty vector is undefined. The row that
      // ends in -v keeps it right behind its bare -t. For the row without options, this -v is also
      // the args[0] used in the message.
      if (c.args.empty() || c.args.back() != "-v") job.args.push_back("-v");
      job.args.push_back("arc.lzh");
      RunResult r = run_program(job);
      std::string what = "level " + std::to_string(level) + ": " + job.args[0];
      EXPECT_EQ(r.status, 0) << what;
      if (c.chosen) {
        EXPECT_EQ(r.err, "") << what;
        EXPECT_EQ(r.out, "arc.lzh      " + std::to_string(c.year).substr(2) +
                             "-01-01  0:00:00  (" + c.chosen + ")\n")
            << what;
        EXPECT_EQ(file_mtime(path), utc_seconds(c.year, 1, 1)) << what;
      } else {
        EXPECT_EQ(r.out, "") << what;
        EXPECT_EQ(r.err, "arc.lzh      doesn't include MATCHFILEs\n") << what;
        EXPECT_EQ(file_mtime(path), 1000000000) << what;
      }
    }
  }
}

TEST(MatchFileOption, NoMatchIsSilentWithoutVerboseAndSaidInJapanese) {
  ScratchDir dir;
  std::string path = dir.at("arc.lzh");
  write_file(path, lha_archive({stored_member("a.txt", dos_stamp(1991, 1, 1, 0, 0, 0), 0)}));
  set_file_times(path, 1000000000, 1000000000);
  RunSpec job;
  job.cwd = dir.path;
  job.args = {"-t*.zip", "arc.lzh"};
  RunResult r = run_program(job);
  // Joining the two streams checks with one comparison that both are empty.
  EXPECT_EQ(r.out + r.err, "");
  // Option letters can share a word: v brings the message out and j makes it Japanese.
  job.args = {"-vj", "-t*.zip", "arc.lzh"};
  r = run_program(job);
  // はマッチファイルを含んでいない
  EXPECT_EQ(r.err, "arc.lzh      \x82\xCD\x83}\x83" "b\x83`\x83t\x83@\x83" "C\x83\x8B\x82\xF0"
                   "\x8A\xDC\x82\xF1\x82\xC5\x82\xA2\x82\xC8\x82\xA2\n");
  EXPECT_EQ(file_mtime(path), 1000000000);
}

}  // namespace

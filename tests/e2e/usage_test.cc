// The usage text: when it is written, and the program name it shows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/archive_dir.h"

namespace {

const char kUsageTail[] = " [-/vjsS] [-{n[i]|o[i]|I}] [-tMATCHFILE] FILENAME...\n";

TEST(Usage, WrittenForNoNameAndForAnUnknownLetter) {
  Archive a;
  std::string banner_start = "zarn (Velmora) Ver.0.20 ";
  for (auto args : {std::vector<std::string>{}, std::vector<std::string>{"-v"},
                    std::vector<std::string>{"-x", "a.lzh"}}) {
    RunResult r = a.run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.out.rfind(banner_start, 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\nusage :zarn" + std::string(kUsageTail) +
                         "\t-/  initialize all options\n"
                         "\t-n  set time-stamp of the newest file (defualt)\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("\t-t  set a MATCHFILE\n"), std::string::npos);
  }
  RunResult ja = a.run({"-j"});
  EXPECT_EQ(ja.status, 1);
  // -/ line, then the -t line's last word (指定) and the end.
  EXPECT_NE(ja.out.find(std::string(kUsageTail) + "\t-/  \x82\xBB\x82\xEA"), std::string::npos);
  EXPECT_EQ(ja.out.substr(ja.out.size() - 5), "\x8Ew\x92\xE8\n");
  EXPECT_EQ(ja.out.find("initialize"), std::string::npos);
}

TEST(Usage, ProgramNameComesFromItsPath) {
  ScratchDir dir;
  std::string copy = dir.at("LZT.EXE");
  write_file(copy, read_file(zarn_binary()));
  ::chmod(copy.c_str(), 0755);
  RunSpec job;
  job.program = copy;
  RunResult r = run_program(job);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("lzt (Velmora)", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("usage :lzt [-/vjsS]"), std::string::npos);
}

}  // namespace

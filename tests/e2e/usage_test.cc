// The usage text: when it is written, and the program name it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "front/version.h"
#include "support/archive_dir.h"

namespace {

const char kUsageTail[] = " [-/vjsS] [-{n[i]|o[i]|I}] [-tMATCHFILE] FILENAME...\n";

TEST(Usage, WrittenForNoNameAndForAnUnknownLetter) {
  Archive a;
  std::string banner_start = "zarn (Velmora) Ver." ZARN_VERSION " ";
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

TEST(Usage, HelpAndVersionAnswerWithStatusZero) {
  Archive a;
  const std::string usage = a.run({}).out;
  const std::string usage_ja = a.run({"-j"}).out;
  const std::string version = "zarn " ZARN_VERSION "\n";
  struct Case {
    std::vector<std::string> args;
    const std::string& out;
  } cases[] = {
      {{"--help"}, usage},
      {{"-j", "--help"}, usage_ja},  // the letters before it count
      {{"--help", "-x", "a.lzh"}, usage},  // nothing behind it is read
      {{"--version"}, version},
      {{"-v", "a.lzh", "--version", "--help"}, version},
  };
  for (const Case& c : cases) {
    RunResult r = a.run(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(r.err, "") << c.args[0];
  }

  // Only the exact words; anything else still holds the unknown letter
  // '-', and the environment variable carries option letters only.
  for (const char* word : {"--HELP", "--help=1", "--vers", "---", "-x"}) {
    RunResult r = a.run({word, "--help"});
    EXPECT_EQ(r.status, 1) << word;
    EXPECT_EQ(r.out, usage) << word;
  }
  for (const char* value : {"--help", "--version", "--"}) {
    set_env(&a.job, "ZARN", value);
    RunResult r = a.run({"a.lzh"});
    EXPECT_EQ(r.status, 1) << value;
    EXPECT_EQ(r.err, "Illegal option in environment\n") << value;
  }
}

TEST(Usage, ProgramNameComesFromItsPath) {
  ScratchDir dir;
  RunSpec job;
  job.program = install_program(dir.path, "LZT.EXE");
  RunResult r = run_program(job);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("lzt (Velmora)", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("usage :lzt [-/vjsS]"), std::string::npos);
}

TEST(Usage, ControlBytesOfTheNameShowAsQuestionMarks) {
  // argv[0] is the caller's to choose; its last component is the name.
  if (windows_program()) GTEST_SKIP() << "a Windows program's name comes from its own file";
  RunSpec job;
  job.argv0 = "/x/\x1b]2;pw\a";
  RunResult r = run_program(job);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("?]2;pw? (Velmora)", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("usage :?]2;pw? [-/vjsS]"), std::string::npos);
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
}

}  // namespace

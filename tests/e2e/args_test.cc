// Where the words come from: the configuration file beside the program,
// then the command line's arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/lha_writer.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

const char kOld[] = "90-01-01  0:00:00";
const char kNew[] = "95-06-15 12:30:00";

// A copy of the program in bin/ and a working folder for the archives.
struct Install {
  ScratchDir dir;
  std::string bin, work;
  RunSpec job;

  explicit Install(const std::string& name = "zarn") {
    bin = dir.at("bin");
    work = dir.at("work");
    make_dir(bin);
    make_dir(work);
    job.program = install_program(bin, name);
    job.cwd = work;
  }
  // An archive of one member, or of an old and a new one.
  void put(const std::string& name, bool two = false) {
    std::vector<LhaMember> members(1);
    members[0].name = "old.txt";
    members[0].time = dos_stamp(1990, 1, 1, 0, 0, 0);
    members[0].data = "old";
    if (two) {
      members.push_back(members[0]);
      members[1].name = "new.txt";
      members[1].time = dos_stamp(1995, 6, 15, 12, 30, 0);
    }
    write_file(work + "/" + name, lha_archive(members));
  }
  RunResult run(std::vector<std::string> args) {
    job.args = std::move(args);
    return run_program(job);
  }
};

// The verbose success line.
std::string line(std::string name, const char* time, const char* member = "old.txt") {
  name.resize(std::max<size_t>(13, name.size() + 1), ' ');
  return name + time + "  (" + member + ")\n";
}

TEST(ConfigFile, BesideTheProgramAndBeforeTheCommandLine) {
  Install s;
  s.put("x.lzh", true);
  // CR LF lines; nothing after the Ctrl-Z is read.
  write_file(s.bin + "/zarn.cfg", "-v\r\n-o\r\n\x1A" "ghost.lzh\r\n");
  RunResult r = s.run({"x.lzh"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, line("x.lzh", kOld));
  EXPECT_EQ(r.err, "");

  r = s.run({"-n", "x.lzh"});
  EXPECT_EQ(r.out, line("x.lzh", kNew, "new.txt"));
  EXPECT_EQ(r.err, "");
}

TEST(ConfigFile, FoundThroughPathNeverInTheCurrentFolder) {
  Install s;
  s.put("x.lzh");
  write_file(s.bin + "/zarn.cfg", "-v\n");
  write_file(s.work + "/zarn.cfg", "ghost.lzh\n");
  write_file(s.work + "/.cfg", "ghost.lzh\n");
  // A Windows program knows its own file; elsewhere it is found on PATH.
  if (!windows_program()) {
    s.job.program = "zarn";
    set_env(&s.job, "PATH", s.bin + ":/usr/bin:/bin");
  }
  RunResult r = s.run({"x.lzh"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, line("x.lzh", kOld));
  EXPECT_EQ(r.err, "");

  // Without a file beside the program, none is read at all.
  std::remove((s.bin + "/zarn.cfg").c_str());
  r = s.run({"-v", "x.lzh"});
  EXPECT_EQ(r.out, line("x.lzh", kOld));
  EXPECT_EQ(r.err, "");
}

TEST(ConfigFile, NamedAfterTheProgram) {
  Install s("lzt");
  s.put("x.lzh", true);
  write_file(s.bin + "/lzt.cfg", "-v\n");
  write_file(s.bin + "/zarn.cfg", "ghost.lzh\n");
  set_env(&s.job, "LZT", "-o");
  set_env(&s.job, "ZARN", "-x");
  RunResult r = s.run({"x.lzh"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, line("x.lzh", kOld));
  EXPECT_EQ(r.err, "");
}

TEST(ConfigFile, QuotedNames) {
  Install s;
  // Windows names cannot hold a double quote; the other quote serves there.
  bool win = windows_program();
  std::string quoted = win ? "say 'hi'.lzh" : "say \"hi\".lzh";
  s.put("my file.lzh");
  s.put(quoted);
  s.put("it's.lzh");
  write_file(s.bin + "/zarn.cfg", std::string("-v \"my file.lzh\"\r\n") +
                                      (win ? "\"say 'hi'.lzh\"" : "'say \"hi\".lzh'") +
                                      " it\\'s.lzh\r\n");
  RunResult r = s.run({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, line("my file.lzh", kOld) + line(quoted, kOld) + line("it's.lzh", kOld));
  EXPECT_EQ(r.err, "");
}

TEST(ConfigFile, FarTooManyNamesEndAsTooManyFiles) {
  Install s;
  s.put("a.lzh");
  std::string stars;
  for (int i = 0; i < 50000; ++i) stars += "*.* ";
  write_file(s.bin + "/zarn.cfg", stars);
  RunResult r = s.run({"-v"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "  Too mamy files in command-line\n");
  // An error that comes first stays first.
  write_file(s.bin + "/zarn.cfg", "-x " + stars);
  r = s.run({});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.find("usage :zarn"), r.out.find('\n') + 1);
  EXPECT_EQ(r.err, "");
}

TEST(CommandLine, EachArgumentIsOneName) {
  if (windows_program()) GTEST_SKIP() << "Windows hands over one command-line text";
  Install s;
  std::vector<std::string> names = {"a b.lzh", "bob's.lzh", "say \"hi\".lzh",
                                    " lead.lzh"};
  std::string expected;
  for (const std::string& n : names) {
    s.put(n);
    expected += line(n, kOld);
  }
  std::vector<std::string> args = {"-v"};
  args.insert(args.end(), names.begin(), names.end());
  RunResult r = s.run(args);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err, "");
}

TEST(CommandLine, FortyLongNames) {
  Install s;
  std::vector<std::string> args = {"-v"};
  std::string expected;
  for (int i = 0; i < 40; ++i) {
    std::string n = "a-rather-long-archive-name-for-the-command-line-number-" +
                    std::to_string(100 + i) + ".lzh";
    s.put(n);
    args.push_back(n);
    expected += line(n, kOld);
  }
  RunResult r = s.run(args);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err, "");
}

}  // namespace

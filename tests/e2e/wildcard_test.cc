// Wild words on the command line and in the configuration file, expanded
// by the program's own matcher into the archives they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "support/lha_writer.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

// 92-07-09 9:20:30, in TZ=UTC as the runs have it.
const uint32_t kStamp = dos_stamp(1992, 7, 9, 9, 20, 30);
const char kStampText[] = "92-07-09  9:20:30";
const time_t kStampSeconds = 710673630;

void put_archive(const std::string& path) {
  LhaMember m;
  m.name = "m.txt";
  m.time = kStamp;
  m.data = "member data";
  write_file(path, lha_archive({m}));
  set_file_times(path, 1000000000, 1000000000);
}

// The path's directory part, then its base name in 13 columns.
std::string prefix(const std::string& path) {
  size_t cut = path.find_last_of("/\\:");
  size_t base = cut == std::string::npos ? 0 : cut + 1;
  std::string p = path;
  p.resize(std::max(base + 13, p.size() + 1), ' ');
  return p;
}

std::string touched(const std::string& path) {
  return prefix(path) + kStampText + "  (m.txt)\n";
}

std::string not_found(const std::string& word) {
  return prefix(word) + "can't be found\n";
}

// a.lzh, B.LZH, c.txt, and the folders d.lzh (holding e.lzh) and Sub
// (holding in.lzh and Up.LZH).
struct Tree {
  ScratchDir dir;
  Tree() {
    put_archive(dir.at("a.lzh"));
    put_archive(dir.at("B.LZH"));
    put_archive(dir.at("c.txt"));
    make_dir(dir.at("d.lzh"));
    put_archive(dir.at("d.lzh/e.lzh"));
    make_dir(dir.at("Sub"));
    put_archive(dir.at("Sub/in.lzh"));
    put_archive(dir.at("Sub/Up.LZH"));
  }
  RunResult run(const std::vector<std::string>& args) {
    RunSpec job;
    job.cwd = dir.path;
    job.args = args;
    return run_program(job);
  }
};

TEST(Wildcard, CommandLineWordsExpandSorted) {
  Tree t;
  struct Row {
    const char* word;
    std::vector<std::string> names;
  } rows[] = {
      // Files only, lower-cased, then sorted.
      {"*.LZH", {"a.lzh", "b.lzh"}},
      {"{b,a}.lzh", {"a.lzh", "b.lzh"}},
      {"[a-b].lzh", {"a.lzh", "b.lzh"}},
      {"?.*", {"a.lzh", "b.lzh", "c.txt"}},
      // '*' without a '.' enters no folder with an extension.
      {"*/*.lzh", {"sub/in.lzh", "sub/up.lzh"}},
      {"*.*/*.lzh", {"d.lzh/e.lzh", "sub/in.lzh", "sub/up.lzh"}},
      {"SUB\\*.lzh", {"sub/in.lzh", "sub/up.lzh"}},
  };
  for (const Row& r : rows) {
    RunResult res = t.run({"-v", r.word});
    std::string want;
    for (const std::string& n : r.names) want += touched(n);
    EXPECT_EQ(res.status, 0) << r.word;
    EXPECT_EQ(res.out, want) << r.word;
    EXPECT_EQ(res.err, "") << r.word;
  }
}

TEST(Wildcard, ExpandedNamesAreTouched) {
  Tree t;
  RunResult res = t.run({"*.LZH"});
  EXPECT_EQ(res.status, 0);
  EXPECT_EQ(res.out, "");
  EXPECT_EQ(res.err, "");
  EXPECT_EQ(file_mtime(t.dir.at("a.lzh")), kStampSeconds);
  EXPECT_EQ(file_mtime(t.dir.at("B.LZH")), kStampSeconds);
  EXPECT_EQ(file_mtime(t.dir.at("c.txt")), 1000000000);
  EXPECT_EQ(file_mtime(t.dir.at("Sub/in.lzh")), 1000000000);
}

TEST(Wildcard, FoundNamesAreNeverOptions) {
  Tree t;
  write_file(t.dir.at("-tzzz"), "not an archive");
  write_file(t.dir.at("-x"), "not an archive");
  RunResult res = t.run({"-v", "*"});
  EXPECT_EQ(res.status, 0);
  EXPECT_EQ(res.out, "");
  EXPECT_EQ(res.err, prefix("-tzzz") + "isn't LHA's archive file\n" +
                         prefix("-x") + "isn't LHA's archive file\n");
  res = t.run({"-v", "*.*"});
  EXPECT_EQ(res.status, 0);
  EXPECT_EQ(res.out, touched("a.lzh") + touched("b.lzh") + touched("c.txt"));
}

TEST(Wildcard, UnmatchedAndMalformedWordsStayAsTyped) {
  Tree t;
  put_archive(t.dir.at("xa.lzh"));
  // x[a.lzh and {x.lzh reach their '.' inside the class or group at
  // xa.lzh: malformed, so they expand to nothing.
  RunResult res = t.run({"-v", "*.zip", "x[a.lzh", "a.lzh", "{x.lzh", "sub/*.q"});
  EXPECT_EQ(res.status, 2);
  EXPECT_EQ(res.out, touched("a.lzh"));
  EXPECT_EQ(res.err, not_found("*.zip") + not_found("x[a.lzh") +
                         not_found("{x.lzh") + not_found("sub/*.q"));
  // Without -v the same words are still reported.
  res = t.run({"nothing*"});
  EXPECT_EQ(res.out, "");
  EXPECT_EQ(res.err, not_found("nothing*"));
}

TEST(Wildcard, ConfigurationFileWord) {
  ScratchDir d;
  make_dir(d.at("bin"));
  make_dir(d.at("work"));
  make_dir(d.at("work/Sub"));
  std::string program = install_program(d.at("bin"), "zarn");
  write_file(d.at("bin/zarn.cfg"), "-v SUB\\*.lzh\r\n");
  put_archive(d.at("work/Sub/x.lzh"));
  put_archive(d.at("work/Sub/Y.LZH"));
  put_archive(d.at("work/Sub/z.txt"));

  RunSpec job;
  job.program = program;
  job.cwd = d.at("work");
  job.args = {"[b]*.lzh"};
  RunResult res = run_program(job);
  EXPECT_EQ(res.status, 2);  // [b]*.lzh named nothing
  EXPECT_EQ(res.out, touched("sub/x.lzh") + touched("sub/y.lzh"));
  EXPECT_EQ(res.err, not_found("[b]*.lzh"));
  EXPECT_EQ(file_mtime(d.at("work/Sub/Y.LZH")), kStampSeconds);
}

}  // namespace

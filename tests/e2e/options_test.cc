// Options as a user gives them: from the environment, and their limits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/archive_dir.h"

namespace {

TEST(Options, FromTheEnvironment) {
  Archive a;
  a.put("x.lzh", {stored_member("old.txt", dos_stamp(1990, 1, 1, 0, 0, 0)),
                  stored_member("new.txt", dos_stamp(1995, 1, 1, 0, 0, 0))});
  set_env(&a.job, "ZARN", "  -v\t -o  ");
  RunResult r = a.run({"x.lzh"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "x.lzh        90-01-01  0:00:00  (old.txt)\n");

  // -j in the variable and again on the command line: English again.
  set_env(&a.job, "ZARN", "-j");
  r = a.run({"-j", "-v", "missing.lzh"});
  EXPECT_EQ(r.err, "missing.lzh  can't be found\n");

  // -t with a separate word is a pattern there, not a parameter.
  set_env(&a.job, "ZARN", "-t new.txt -v");
  r = a.run({"x.lzh"});
  EXPECT_EQ(r.out, "x.lzh        95-01-01  0:00:00  (new.txt)\n");

  struct Case {
    const char* value;
    const char* err;
  } errors[] = {
      {"-vx", "Illegal option in environment\n"},
      {"-v name.lzh", "Illegal parameter in environment\n"},
      // 環境変数に不正なオプションがある
      {"-j -?", "\x8A\xC2\x8B\xAB\x95\xCF\x90\x94\x82\xC9\x95s\x90\xB3\x82\xC8"
                "\x83I\x83v\x83V\x83\x87\x83\x93\x82\xAA\x82\xA0\x82\xE9\n"},
  };
  for (const Case& c : errors) {
    set_file_times(a.dir.at("x.lzh"), 1000000000, 1000000000);
    set_env(&a.job, "ZARN", c.value);
    r = a.run({"x.lzh"});
    EXPECT_EQ(r.status, 1) << c.value;
    EXPECT_EQ(r.err, c.err) << c.value;
    EXPECT_EQ(r.out, "") << c.value;
    EXPECT_EQ(file_mtime(a.dir.at("x.lzh")), 1000000000) << c.value;
  }
}

// Behind -- every word is an archive name, the ones that begin with '-'
// and a second -- among them.
TEST(Options, DoubleDashEndsTheOptions) {
  Archive a;
  for (const char* name : {"-dash.lzh", "-o", "--"})
    a.put(name, {stored_member("old.txt", dos_stamp(1990, 1, 1, 0, 0, 0)),
                 stored_member("new.txt", dos_stamp(1995, 1, 1, 0, 0, 0))});
  RunResult r = a.run({"-v", "--", "-dash.lzh", "-o", "--"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "-dash.lzh    95-01-01  0:00:00  (new.txt)\n"
            "-o           95-01-01  0:00:00  (new.txt)\n"
            "--           95-01-01  0:00:00  (new.txt)\n");
  EXPECT_NE(file_mtime(a.dir.at("-dash.lzh")), kOldTime);
}

TEST(Options, LimitsOfPatternsAndNames) {
  Archive a;
  std::vector<std::string> args;
  for (int i = 0; i < 16; ++i) args.push_back("-tp" + std::to_string(i));
  args.push_back("none.lzh");
  RunResult r = a.run(args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "none.lzh     can't be found\n");

  args.insert(args.begin(), "-t");  // an empty -t counts for nothing
  args.insert(args.end() - 1, "-tp16");
  r = a.run(args);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "  Too mamy match files\n");

  std::vector<std::string> names;
  for (int i = 0; i < 4096; ++i) names.push_back("f" + std::to_string(i));
  r = a.run(names);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("f4095        can't be found\n"), std::string::npos);
  names.push_back("f4096");
  names.insert(names.begin(), "-j");
  r = a.run(names);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "  \x83t\x83@\x83" "C\x83\x8B\x82\xAA\x91\xBD\x89\xDF\x82\xAC\x82\xE9\n");  // ファイルが多過ぎる
}

}  // namespace

// The program as a user meets it: options, the usage text, one archive at
// a time with its report, its questions and its new date.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/lha_writer.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

// Builds small archives in a scratch directory, runs the program on them as a child process, and
// compares its exit status, its two output streams and the archive's date on disk. A test usually
// puts an archive with a known starting date, runs the program with some options, and then reads
// the date back. The messages are compared byte for byte, the Japanese ones as Shift_JIS bytes.
// The environment and other job settings stay in place between runs, so the order of steps within
// a test matters, and a test that expects no change first sets the starting date again.
const char kUsageTail[] = " [-/vjsS] [-{n[i]|o[i]|I}] [-tMATCHFILE] FILENAME...\n";

struct Archive {
  ScratchDir dir;
  RunSpec job;
  Archive() { job.cwd = dir.path; }
  // Both times are set to 1000000000 (2001-09-09 01:46:40 UTC), a value that no member here
  // carries. A test can therefore tell a changed date from an untouched one. The full path is
  // returned for the checks, while the program itself is given names relative to the scratch
  // directory.
  std::string put(const std::string& name, const std::vector<LhaMember>& members) {
    std::string path = dir.at(name);
    write_file(path, lha_archive(members));
    set_file_times(path, 1000000000, 1000000000);
    return path;
  }
  // Replaces just the arguments and the input; the working directory, the environment and dropped
  // privileges carry over from earlier calls. With the default empty input, a question meets end
  // of input at once.
  RunResult run(std::vector<std::string> args, const std::string& input = "") {
    job.args = std::move(args);
    job.input = input;
    return run_program(job);
  }
};

// The three cases are no argument at all, an option without a file name, and a letter that is no
// option. Each gives status 1, with the text on standard output and nothing on standard error.
TEST(Usage, WrittenForNoNameAndForAnUnknownLetter) {
  Archive a;
  std::string banner_start = "zarn (Velmora) Ver.0.20 ";
  for (auto args : {std::vector<std::string>{}, std::vector<std::string>{"-v"},
                    std::vector<std::string>{"-x", "a.lzh"}}) {
    RunResult r = a.run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    // rfind with position 0 can match at the start alone, so this is a "begins with" test. A match
    // further on would give npos or nothing at all, not 0.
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
  // Two characters of two bytes each and the newline make five bytes. The second byte of the first
  // character is the ASCII letter w.
  EXPECT_EQ(ja.out.substr(ja.out.size() - 5), "\x8Ew\x92\xE8\n");
  EXPECT_EQ(ja.out.find("initialize"), std::string::npos);
}

// The banner and the usage line take the name the program was started under, in lower case and
// without its extension: LZT.EXE gives lzt. A real copy under another name is needed to see this.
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

TEST(Options, FromTheEnvironment) {
  Archive a;
  // The default choice would be new.txt, so a line naming old.txt shows that -o was read from the
  // variable, past the leading blanks and the tab.
  a.put("x.lzh", {stored_member("old.txt", dos_stamp(1990, 1, 1, 0, 0, 0)),
                  stored_member("new.txt", dos_stamp(1995, 1, 1, 0, 0, 0))});
  set_env(&a.job, "ZARN", "  -v\t -o  ");
  RunResult r = a.run({"x.lzh"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "x.lzh        90-01-01  0:00:00  (old.txt)\n");

  // -j in the variable and again on the command line: English again.
  set_env(&a.job, "ZARN", "-j");
  // Each -j switches the language, so one in the variable and one on the command line cancel out.
  // The missing file is there to provoke a message whose language can be read.
  r = a.run({"-j", "-v", "missing.lzh"});
  EXPECT_EQ(r.err, "missing.lzh  can't be found\n");

  // -t with a separate word is a pattern there, not a parameter.
  set_env(&a.job, "ZARN", "-t new.txt -v");
  // The word after -t raises no error here, while the bare name.lzh in the table below does.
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
    // The runs above have already given x.lzh a member's date. Without this reset the check for an
    // untouched file would fail.
    set_file_times(a.dir.at("x.lzh"), 1000000000, 1000000000);
    // A bad variable stops the program before it touches the archive named on the command line:
    // status 1, one message, no report and the old date.
    set_env(&a.job, "ZARN", c.value);
    r = a.run({"x.lzh"});
    EXPECT_EQ(r.status, 1) << c.value;
    EXPECT_EQ(r.err, c.err) << c.value;
    EXPECT_EQ(r.out, "") << c.value;
    EXPECT_EQ(file_mtime(a.dir.at("x.lzh")), 1000000000) << c.value;
  }
}

TEST(Options, LimitsOfPatternsAndNames) {
  Archive a;
  std::vector<std::string> args;
  // Sixteen patterns, p0 to p15, are the most that are accepted. The missing file then draws the
  // ordinary message, which shows that the options were passed.
  for (int i = 0; i < 16; ++i) args.push_back("-tp" + std::to_string(i));
  args.push_back("none.lzh");
  RunResult r = a.run(args);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "none.lzh     can't be found\n");

  args.insert(args.begin(), "-t");  // an empty -t counts for nothing
  // Goes in before the last argument, so the file name stays at the end. This is the seventeenth
  // pattern that counts, one over the limit.
  args.insert(args.end() - 1, "-tp16");
  r = a.run(args);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "  Too mamy match files\n");

  std::vector<std::string> names;
  // f0 to f4095 are 4096 names, the most that are accepted. None of them exists, yet the status
  // stays 0: a missing file is reported but is not a failure of the run.
  for (int i = 0; i < 4096; ++i) names.push_back("f" + std::to_string(i));
  r = a.run(names);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("f4095        can't be found\n"), std::string::npos);
  names.push_back("f4096");
  names.insert(names.begin(), "-j");
  r = a.run(names);
  EXPECT_EQ(r.status, 1);
  // The literal is broken after \x83 because a hex escape takes in every hex digit that follows,
  // and the C would become part of it. The other Japanese strings are split for the same reason.
  EXPECT_EQ(r.err, "  \x83t\x83@\x83" "C\x83\x8B\x82\xAA\x91\xBD\x89\xDF\x82\xAC\x82\xE9\n");  // ファイルが多過ぎる
}

TEST(Touch, NewestAndOldestAtEveryLevel) {
  for (int level = 0; level <= 2; ++level) {
    Archive a;
    // Level 2 keeps UTC seconds; in TZ=UTC they read as the same fields.
    auto stamp = [&](int y, int mo, int d, int h, int mi, int s) -> uint32_t {
      // Levels 0 and 1 store packed DOS fields, level 2 seconds since 1970. DOS time counts in
      // steps of two seconds, so the test dates use even seconds to read the same at every level.
      return level == 2 ? static_cast<uint32_t>(utc_seconds(y, mo, d, h, mi, s))
                        : dos_stamp(y, mo, d, h, mi, s);
    };
    // The newest member stands in the middle and the oldest at the end, so taking the first or the
    // last member would not give the newest. The folder part and the capitals also show that the
    // report drops the one and lowers the other.
    a.put("arc.lzh", {stored_member("dir\\mid.txt", stamp(1992, 7, 9, 9, 20, 30), level),
                      stored_member("newest.doc", stamp(2010, 10, 5, 14, 3, 4), level),
                      stored_member("Oldest.C", stamp(1985, 2, 28, 23, 59, 58), level)});
    RunResult r = a.run({"-v", "ARC.LZH"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "") << "level " << level;
    EXPECT_EQ(r.out, "arc.lzh      10-10-05 14:03:04  (newest.doc)\n") << "level " << level;
    EXPECT_EQ(file_mtime(a.dir.at("arc.lzh")), utc_seconds(2010, 10, 5, 14, 3, 4));

    r = a.run({"-o", "-v", "arc.lzh"});
    EXPECT_EQ(r.out, "arc.lzh      85-02-28 23:59:58  (oldest.c)\n") << "level " << level;
    EXPECT_EQ(file_mtime(a.dir.at("arc.lzh")), utc_seconds(1985, 2, 28, 23, 59, 58));

    // Without -v nothing is said.
    r = a.run({"arc.lzh"});
    // The run before left the 1985 date, so the 2010 date checked next must come from this silent
    // run.
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(file_mtime(a.dir.at("arc.lzh")), utc_seconds(2010, 10, 5, 14, 3, 4));
  }
}

TEST(Touch, EqualTimesNameTheFirstAndTheAccessTimeStays) {
  Archive a;
  uint32_t t = dos_stamp(1999, 12, 31, 23, 59, 58);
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
  // Not a test for equality: a read may move the access time forward. Had the program set it along
  // with the date, it would be 1999 or 1990, far below this bound.
  EXPECT_GE(file_atime(path), accessed);
}

TEST(Touch, FilesThatAreNoArchive) {
  Archive a;
  write_file(a.dir.at("text.lzh"), "just some text, no header here\n");
  write_file(a.dir.at("empty.lzh"), "");
  make_dir(a.dir.at("folder.lzh"));
  // Opening a fifo for reading normally blocks until a writer appears, and there is none here.
  ASSERT_EQ(::mkfifo(a.dir.at("pipe.lzh").c_str(), 0644), 0);
  std::vector<std::string> names = {"text.lzh", "empty.lzh", "folder.lzh", "pipe.lzh"};

  // Without -v a file that is no archive is passed over in silence, but a name that cannot be
  // opened as a file is reported all the same. Neither changes the status.
  RunResult quiet = a.run(names);
  EXPECT_EQ(quiet.status, 0);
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

  names.insert(names.begin(), "-j");
  RunResult ja = a.run(names);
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
  // Neither the backslash nor the case matches the disk, yet the file is found. The report shows
  // the path in lower case with a slash, and pads only the file name to 13 columns: readme.lzh has
  // 10 letters and gets three spaces, with sub/ in front of that.
  RunResult r = a.run({"-v", "SUB\\ReadMe.lzh"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "sub/readme.lzh   01-02-03  4:05:06  (a.txt)\n");
  EXPECT_EQ(file_mtime(a.dir.at("Sub/README.LZH")), utc_seconds(2001, 2, 3, 4, 5, 6));
}

TEST(Touch, DisplayPrefixKeepsLongPaths) {
  Archive a;
  std::string deep = "a-folder-name-that-is-long/another-long-folder-name/and-one-more-folder";
  std::string path;
  // Makes each parent before its child, cutting the path at one slash after another; ++i steps
  // past the slash just found. The last folder has no slash after it and is made after the loop.
  for (size_t i = 0; (i = deep.find('/', i)) != std::string::npos; ++i)
    make_dir(a.dir.at(deep.substr(0, i)));
  make_dir(a.dir.at(deep));
  a.put(deep + "/verylongname.lzh", {stored_member("x", dos_stamp(2000, 1, 1, 0, 0, 0))});
  RunResult r = a.run({"-v", deep + "/verylongname.lzh"});
  EXPECT_EQ(r.out, deep + "/verylongname.lzh00-01-01  0:00:00  (x)\n");
}

TEST(Touch, QuestionsAnsweredFromStandardInput) {
  Archive a;
  std::string path = a.put("q.lzh", {stored_member("one", dos_stamp(1991, 1, 1, 1, 1, 2)),
                                     stored_member("two", dos_stamp(1992, 2, 2, 2, 2, 2)),
                                     stored_member("three", dos_stamp(1993, 3, 3, 3, 3, 4))});
  // Carriage return and the ANSI sequence that clears the whole line: each question is wiped once
  // it is answered. Questions and wiping both go to standard error, so standard output holds just
  // the report.
  const std::string erase = "\r\x1b[2K";
  const std::string q1 = "q.lzh        91-01-01  1:01:02  (one)  (y/n) ? ";
  const std::string q2 = "q.lzh        92-02-02  2:02:02  (two)  (y/n) ? ";
  const std::string q3 = "q.lzh        93-03-03  3:03:04  (three)  (y/n) ? ";

  struct Case {
    const char* input;
    std::string err;
    time_t mtime;
  } select[] = {
      {"y", q1 + erase, utc_seconds(1991, 1, 1, 1, 1, 2)},
      {"nY", q1 + erase + q2 + erase, utc_seconds(1992, 2, 2, 2, 2, 2)},
      {"\n\x1b ", q1 + erase + q2 + erase + q3 + erase, utc_seconds(1993, 3, 3, 3, 3, 4)},
      {"nnn", q1 + erase + q2 + erase + q3 + erase + "q.lzh        isn't changed\n", 1000000000},
      {"", q1 + erase + q2 + erase + q3 + erase + "q.lzh        isn't changed\n", 1000000000},
  };
  // With -I the members are offered in archive order until one is accepted. In the third case
  // Enter refuses one, Escape refuses two and the space accepts three, so the file gets the 1993
  // date. End of input counts as a no to each question, and when all are refused the date stays at
  // 1000000000.
  for (const Case& c : select) {
    set_file_times(path, 1000000000, 1000000000);
    RunResult r = a.run({"-vI", "q.lzh"}, c.input);
    EXPECT_EQ(r.err, c.err) << c.input;
    EXPECT_EQ(file_mtime(path), c.mtime) << c.input;
  }

  // -i confirms the newest; -I ignores -o.
  set_file_times(path, 1000000000, 1000000000);
  // Any key that is not a yes, such as x, is a no. Without -v the refusal is not reported; the
  // next run, with -v, adds the "isn't changed" line.
  RunResult r = a.run({"-i", "q.lzh"}, "x");
  EXPECT_EQ(r.err, q3 + erase);
  EXPECT_EQ(file_mtime(path), 1000000000);
  r = a.run({"-vi", "q.lzh"}, "");
  EXPECT_EQ(r.err, q3 + erase + "q.lzh        isn't changed\n");
  r = a.run({"-voi", "q.lzh"}, " ");
  EXPECT_EQ(r.err, q1 + erase);
  EXPECT_EQ(r.out, "q.lzh        91-01-01  1:01:02  (one)\n");
  EXPECT_EQ(file_mtime(path), utc_seconds(1991, 1, 1, 1, 1, 2));
  r = a.run({"-oI", "q.lzh"}, "ny");
  EXPECT_EQ(file_mtime(path), utc_seconds(1992, 2, 2, 2, 2, 2));
}

TEST(Touch, QuestionsOnATerminal) {
  Archive a;
  std::string path = a.put("t.lzh", {stored_member("one", dos_stamp(1991, 1, 1, 1, 1, 2)),
                                     stored_member("two", dos_stamp(1992, 2, 2, 2, 2, 2))});
  RunSpec job = a.job;
  job.args = {"-I", "t.lzh"};
  // An arrow key is one key (a no), not three.
  PtyResult r = run_on_pty(job, {"\x1b[A", "y"}, "(y/n) ? ");
  EXPECT_EQ(r.status, 0);
  // Had the arrow's three bytes been read as three answers, the first two would have refused both
  // members and the y would have come too late.
  EXPECT_EQ(file_mtime(path), utc_seconds(1992, 2, 2, 2, 2, 2));
  EXPECT_TRUE(r.echo_restored);
  EXPECT_TRUE(r.canon_restored);
  EXPECT_EQ(r.out.find("\x1b[A"), std::string::npos) << "key was echoed";

  // Ctrl-C at the question ends the program and gives the terminal back.
  set_file_times(path, 1000000000, 1000000000);
  r = run_on_pty(job, {"\x03"}, "(y/n) ? ");
  // The usual way to report death by a signal: SIGINT is 2, so the status is 130.
  EXPECT_EQ(r.status, 128 + SIGINT);
  EXPECT_TRUE(r.echo_restored);
  EXPECT_TRUE(r.canon_restored);
  EXPECT_EQ(file_mtime(path), 1000000000);
}

TEST(Touch, LevelTwoTimesInEveryZone) {
  Archive a;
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
    // A zone named by place needs the system's zone files. The other values are POSIX rules that
    // carry their own offset, with the sign counted westward: JST-9 is nine hours ahead of UTC and
    // EST5EDT five behind. The null test must come first, as one case has no zone.
    if (c.tz && c.tz[0] == 'A' && ::access("/usr/share/zoneinfo/Asia/Tokyo", R_OK) != 0)
      continue;  // no zone database here
    set_file_times(path, 1000000000, 1000000000);
    set_env(&a.job, "TZ", c.tz ? c.tz : "", c.tz == nullptr);
    RunResult r = a.run({"-v", "l2.lzh"});
    // With TZ unset the local time depends on the machine, so no report line can be fixed and only
    // the instant is checked.
    if (c.line != nullptr) {
      EXPECT_EQ(r.out, c.line) << c.tz;
    }
    // In every zone the file's time is the member's own instant.
    EXPECT_EQ(file_mtime(path), 700000000) << (c.tz ? c.tz : "unset");
  }
}

TEST(Touch, RefusedChangeIsReported) {
  // Only root can create a file and then run the program as someone else, who may read it but not
  // set its date.
  if (::geteuid() != 0) GTEST_SKIP() << "needs a file that another user owns";
  Archive a;
  ::chmod(a.dir.path.c_str(), 0755);
  std::string path = a.put("root.lzh", {stored_member("m", dos_stamp(2000, 1, 1, 0, 0, 0))});
  ::chmod(path.c_str(), 0644);
  a.job.drop_privileges = true;
  RunResult r = a.run({"root.lzh"});
  // A refused change is reported even without -v, and the status stays 0. With -v, in the second
  // run, the success line is held back too.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "root.lzh     can't change time-stamp\n");
  EXPECT_EQ(file_mtime(path), 1000000000);
  r = a.run({"-vj", "root.lzh"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "root.lzh     \x82\xCC\x83^\x83" "C\x83\x80\x83X\x83^\x83\x93\x83v\x82\xF0"
                   "\x95\xCF\x8DX\x82\xC5\x82\xAB\x82\xC8\x82\xA2\n");
}

TEST(Touch, BrokenHeadersEndTheWalk) {
  Archive a;
  // Each damaged member is dated later than good.txt, 2005 or 2017 against 1994. If its header
  // were accepted it would win as the newest, so the name in the report tells whether the walk
  // stopped before it.
  std::string good = lha_member(stored_member("good.txt", dos_stamp(1994, 4, 4, 4, 4, 4)));
  std::string later = lha_member(stored_member("later.txt", dos_stamp(2005, 5, 5, 5, 5, 6)));
  std::string l2 = lha_member(stored_member("l2.txt", 1500000000, 2));

  std::string zero_size = later;
  zero_size[0] = 0;
  std::string huge_packed = later;
  // Bytes 7 to 10 hold the packed size, here raised to the largest 32-bit value.
  huge_packed[7] = huge_packed[8] = huge_packed[9] = huge_packed[10] = '\xFF';
  std::string name_past_header = later;
  // Byte 21 is the length of the name; 240 reaches far beyond this short header.
  name_past_header[21] = '\xF0';
  std::string chain_out = l2;
  chain_out[24] = '\xF0';  // first extended header larger than the header
  std::string tiny_l2 = l2;
  // Level 2 keeps its header size in two bytes, low byte first, so both are set to give 5.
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
  // Every case still ends with status 0 and no message, since one sound member is enough. Only the
  // member's name is compared, because two different members are expected across the table.
  for (const Case& c : cases) {
    write_file(a.dir.at("bad.lzh"), c.bytes);
    RunResult r = a.run({"-v", "bad.lzh"});
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
    EXPECT_NE(r.out.find(std::string("(") + c.member + ")\n"), std::string::npos)
        << c.what << ": " << r.out;
  }
}

TEST(Touch, ControlBytesInNamesAreShownAsQuestionMarks) {
  Archive a;
  a.put("esc.lzh", {stored_member("a\x1b[2Jb.txt", dos_stamp(2000, 1, 1, 0, 0, 0))});
  write_file(a.dir.at("e\x1b]0;x\x07.lzh"), "not an archive");
  RunResult r = a.run({"-v", "esc.lzh", "e\x1b]0;x\x07.lzh"});
  // Only the escape byte is replaced; the printable rest of the sequence stays, in lower case, so
  // 2J becomes 2j.
  EXPECT_EQ(r.out, "esc.lzh      00-01-01  0:00:00  (a?[2jb.txt)\n");
  // The archive's own name is treated the same way, and the padding counts the shown characters:
  // 11 of them and two spaces.
  EXPECT_EQ(r.err, "e?]0;x?.lzh  isn't LHA's archive file\n");
}

TEST(Touch, DirectoryEntriesArePassedOver) {
  Archive a;
  LhaMember dir;
  dir.level = 2;
  dir.method = "-lhd-";
  // This is 2020, later than the 2008 of sub.txt, so the directory would win if it were counted.
  dir.time = 1600000000;
  dir.name_header = false;
  // Extended header 0x02 holds the directory name, in which the byte 0xFF stands as the separator.
  dir.ext = {{0x02, std::string("sub\xFF", 4)}};
  a.put("dirs.lzh", {dir, stored_member("sub.txt", 1200000000, 2)});
  RunResult r = a.run({"-v", "dirs.lzh"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(file_mtime(a.dir.at("dirs.lzh")), 1200000000);
  EXPECT_NE(r.out.find("(sub.txt)"), std::string::npos);

  // An archive of directories alone has no member to take.
  a.put("only.lzh", {dir});
  r = a.run({"-v", "only.lzh"});
  EXPECT_EQ(r.err, "only.lzh     doesn't include MATCHFILEs\n");
}

}  // namespace

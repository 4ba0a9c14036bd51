// The questions of -i and -I, answered from a pipe and on a terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/archive_dir.h"

namespace {

// With -I the members are asked about in archive order until the first yes; with -i there is one
// question, about the member already chosen. A refused archive keeps its time, and only -v adds
// the line saying so.
TEST(Touch, QuestionsAnsweredFromStandardInput) {
  Archive a;
  std::string path = a.put("q.lzh", {stored_member("one", dos_stamp(1991, 1, 1, 1, 1, 2)),
                                     stored_member("two", dos_stamp(1992, 2, 2, 2, 2, 2)),
                                     stored_member("three", dos_stamp(1993, 3, 3, 3, 3, 4))});
  // Goes back to column one and clears the line, so each answered question vanishes before the
  // next output.
  const std::string erase = "\r\x1b[2K";
  const std::string q1 = "q.lzh        91-01-01  1:01:02  (one)  (y/n) ? ";
  const std::string q2 = "q.lzh        92-02-02  2:02:02  (two)  (y/n) ? ";
  const std::string q3 = "q.lzh        93-03-03  3:03:04  (three)  (y/n) ? ";

  struct Case {
    // One byte answers one question. y, Y and a blank mean yes; a line feed, Esc and n mean no. At
    // the end of input every question still appears and counts as refused, so "" gives the same
    // result as "nnn".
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
  for (const Case& c : select) {
    set_file_times(path, 1000000000, 1000000000);
    RunResult r = a.run({"-vI", "q.lzh"}, c.input);
    EXPECT_EQ(r.err, c.err) << c.input;
    EXPECT_EQ(file_mtime(path), c.mtime) << c.input;
  }

  // -i confirms the newest; -I ignores -o.
  set_file_times(path, 1000000000, 1000000000);
  RunResult r = a.run({"-i", "q.lzh"}, "x");
  EXPECT_EQ(r.err, q3 + erase);
  EXPECT_EQ(file_mtime(path), 1000000000);
  r = a.run({"-vi", "q.lzh"}, "");
  EXPECT_EQ(r.err, q3 + erase + "q.lzh        isn't changed\n");
  // With -o the one question is about the oldest member, and the blank accepts it.
  r = a.run({"-voi", "q.lzh"}, " ");
  EXPECT_EQ(r.err, q1 + erase);
  EXPECT_EQ(r.out, "q.lzh        91-01-01  1:01:02  (one)\n");
  EXPECT_EQ(file_mtime(path), utc_seconds(1991, 1, 1, 1, 1, 2));
  // The n refuses member one and the y takes two. The file still has the 1991 stamp of the run
  // before, so 1992 can only come from this run.
  r = a.run({"-oI", "q.lzh"}, "ny");
  EXPECT_EQ(file_mtime(path), utc_seconds(1992, 2, 2, 2, 2, 2));
}

TEST(Touch, QuestionsOnATerminal) {
  if (windows_program()) GTEST_SKIP() << "needs a POSIX terminal";
  Archive a;
  std::string path = a.put("t.lzh", {stored_member("one", dos_stamp(1991, 1, 1, 1, 1, 2)),
                                     stored_member("two", dos_stamp(1992, 2, 2, 2, 2, 2))});
  RunSpec job = a.job;
  job.args = {"-I", "t.lzh"};
  // An arrow key is one key (a no), not three.
  PtyResult r = run_on_pty(job, {"\x1b[A", "y"}, "(y/n) ? ");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(file_mtime(path), utc_seconds(1992, 2, 2, 2, 2, 2));
  // Keys are read without echo and without waiting for Enter, so both terminal modes have to be
  // back once the program has ended.
  EXPECT_TRUE(r.echo_restored);
  EXPECT_TRUE(r.canon_restored);
  EXPECT_EQ(r.out.find("\x1b[A"), std::string::npos) << "key was echoed";

  // Ctrl-C at the question ends the program and gives the terminal back.
  set_file_times(path, 1000000000, 1000000000);
  r = run_on_pty(job, {"\x03"}, "(y/n) ? ");
  // 128 plus the signal number is how shells report an end by signal; SIGINT is 2, which makes
  // 130.
  EXPECT_EQ(r.status, 128 + SIGINT);
  EXPECT_TRUE(r.echo_restored);
  EXPECT_TRUE(r.canon_restored);
  EXPECT_EQ(file_mtime(path), 1000000000);
}

// Sent raw, the member's name would clear the screen and the archive's name would set the window
// title. Only the control byte itself is replaced: Esc becomes '?', while "[2J" stays as text and
// is lowered to "[2j".
TEST(Touch, ControlBytesInNamesAreShownAsQuestionMarks) {
  Archive a;
  a.put("esc.lzh", {stored_member("a\x1b[2Jb.txt", dos_stamp(2000, 1, 1, 0, 0, 0))});
  // Windows names cannot hold control bytes, so there the name names
  // nothing.
  if (!windows_program()) write_file(a.dir.at("e\x1b]0;x\x07.lzh"), "not an archive");
  RunResult r = a.run({"-v", "esc.lzh", "e\x1b]0;x\x07.lzh"});
  EXPECT_EQ(r.out, "esc.lzh      00-01-01  0:00:00  (a?[2jb.txt)\n");
  EXPECT_EQ(r.err, windows_program() ? "e?]0;x?.lzh  can't be found\n"
                                     : "e?]0;x?.lzh  isn't LHA's archive file\n");
}

}  // namespace

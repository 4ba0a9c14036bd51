// What only the Windows program does: it reads its command line as one
// text, refuses device names, and ends its lines with CR LF.  These run
// where the suite runs zarn.exe (ZARN_TEST_LAUNCHER, see run_program.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/archive_dir.h"

namespace {

const char kLine[] = "90-01-01  0:00:00  (m)";

struct WindowsFolder : Archive {
  WindowsFolder() {
    if (!windows_program()) return;
    for (const char* name : {"my arc.lzh", "b.lzh", "a.lzh", "it's.lzh"})
      put(name, {stored_member("m", dos_stamp(1990, 1, 1, 0, 0, 0))});
  }
};

std::string line(std::string name) {
  if (name.size() < 13) name.resize(13, ' ');
  return name + kLine + "\n";
}

TEST(Windows, CommandLineGoesThroughTheSplitter) {
  if (!windows_program()) GTEST_SKIP() << "for the Windows program";
  WindowsFolder f;
  // wine joins arguments without blanks or quotes as they are, so each
  // row's words stand in the command line exactly so.
  struct Case {
    std::vector<std::string> args;
    std::string out, err;
  } cases[] = {
      // The program's own quotes and wildcards, in sorted order.
      {{"-v", "'my", "arc.lzh'"}, line("my arc.lzh"), ""},
      {{"-v", "*.lzh"}, line("a.lzh") + line("b.lzh") + line("it's.lzh") + line("my arc.lzh"), ""},
      {{"-v", "{b,a}.lzh"}, line("a.lzh") + line("b.lzh"), ""},
      {{"-v", "'*.lzh'"}, "", "*.lzh        can't be found\n"},
      // An argument with a blank reaches the program in double quotes,
      // as cmd.exe passes "my arc.lzh".
      {{"-v", "my arc.lzh"}, line("my arc.lzh"), ""},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const std::string& a : c.args) what += a + " ";
    RunResult r = f.run(c.args);
    EXPECT_EQ(r.out, c.out) << what;
    EXPECT_EQ(r.err, c.err) << what;
  }
}

TEST(Windows, ShiftJisNamesOnAJapaneseSystem) {
  if (!windows_program()) GTEST_SKIP() << "for the Windows program";
  // wine takes the system's code page from the locale.
  const char* locale = std::getenv("LC_ALL");
  if (locale == nullptr || std::string(locale).rfind("ja_JP", 0) != 0)
    GTEST_SKIP() << "needs the Japanese code page (LC_ALL=ja_JP.UTF-8)";
  WindowsFolder f;
  // 表 is 0x95 0x5C in Shift JIS: its second byte is the code of '\'.
  const std::string hyo = "\xE8\xA1\xA8", hyo_sjis = "\x95\x5C";
  f.put(hyo + ".lzh", {stored_member("m", dos_stamp(1990, 1, 1, 0, 0, 0))});
  make_dir(f.dir.at(hyo));
  f.put(hyo + "/x.lzh", {stored_member("m", dos_stamp(1990, 1, 1, 0, 0, 0))});
  // The names reach the program in its code page, and it names the files
  // so; the reports are in that code page too.
  RunResult r = f.run({"-v", hyo + ".lzh", hyo + "/*.lzh", hyo + "\\x.lzh"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, hyo_sjis + ".lzh       " + kLine + "\n" + hyo_sjis + "/x.lzh        " + kLine +
                       "\n" + hyo_sjis + "/x.lzh        " + kLine + "\n");
  EXPECT_EQ(r.err, "");
}

TEST(Windows, DeviceNamesAreNoArchives) {
  if (!windows_program()) GTEST_SKIP() << "for the Windows program";
  WindowsFolder f;
  make_dir(f.dir.at("sub"));
  std::vector<std::string> args = {"-v",      "nul", "CON",       "com1",     "lpt1", "aux.lzh",
                                   "nul .lzh", "sub\\prn", "\\\\.\\nul", "sub",  "."};
  // Shown in lower case with '/', the last component padded.
  std::string err;
  for (const char* shown : {"nul          ", "con          ", "com1         ", "lpt1         ",
                            "aux.lzh      ", "nul .lzh     ", "sub/prn          ",
                            "//./nul          ", "sub          ", ".            "})
    err += std::string(shown) + "can't be found\n";
  args.push_back("a.lzh");
  RunResult r = f.run(args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, err);
  EXPECT_EQ(r.out, line("a.lzh"));
}

TEST(Windows, RedirectedOutputKeepsTheBytesWithCrLf) {
  if (!windows_program()) GTEST_SKIP() << "for the Windows program";
  WindowsFolder f;
  f.job.keep_line_ends = true;
  RunResult r = f.run({"-vj", "a.lzh", "none.lzh"});
  EXPECT_EQ(r.out, std::string("a.lzh        ") + kLine + "\r\n");
  // がみつかりません, in Shift JIS as the program holds it.
  EXPECT_EQ(r.err, "none.lzh     \x82\xAA\x82\xDD\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\r\n");
  // A question's erase has no line end of its own.
  r = f.run({"-i", "b.lzh"}, "y");
  EXPECT_EQ(r.err, std::string("b.lzh        ") + kLine + "  (y/n) ? \r\x1b[2K");
  EXPECT_EQ(file_mtime(f.dir.at("b.lzh")), utc_seconds(1990, 1, 1));
}

}  // namespace

// On a UTF-8 system: Japanese texts and Shift JIS member names readable,
// report columns by display width, wildcards and -t in UTF-8.  Every case
// also runs in the C locale, which keeps the Shift JIS rules byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/archive_dir.h"

namespace {

const std::string kHyo = "\xE8\xA1\xA8";       // 表 in UTF-8
const std::string kHyoSjis = "\x95\\";         // 表 in Shift JIS: its second byte is '\'
const std::string kShi = "\xE7\xA4\xBA";       // 示
const std::string kA = "\xE3\x81\x82";         // あ
const std::string kI = "\xE3\x81\x84";         // い
// がみつかりません
const std::string kNotFound8 =
    "\xE3\x81\x8C\xE3\x81\xBF\xE3\x81\xA4\xE3\x81\x8B\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x9B"
    "\xE3\x82\x93\n";
const std::string kNotFoundSjis =
    "\x82\xAA\x82\xDD\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\n";
const std::string kErase = "\r\x1b[2K";
const std::string kTime = "91-01-01  0:00:00  (";

struct Outcome {
  int status;
  std::string out, err;
};

// Archives with Shift JIS, UTF-8 and undecodable member names, archive
// names in UTF-8 and in Latin-1, and a folder named in Japanese.
struct JapaneseFolder : Archive {
  JapaneseFolder() {
    uint32_t t = dos_stamp(1991, 1, 1, 0, 0, 0);
    put("sjis.lzh", {stored_member("dir\\" + kHyoSjis + ".txt", t)});
    put("utf8.lzh", {stored_member("dir/" + kA + ".txt", t)});
    // 0x81 0x20 is no pair, 0x80 no character; ESC is a control.
    put("bad.lzh", {stored_member("\x81 \x80x\x1b.txt", t)});
    put(kHyo + kShi + ".lzh", {stored_member("m", t)});
    put("caf\xE9.lzh", {stored_member("m", t)});
    make_dir(dir.at(kA));
    put(kA + "/in.lzh", {stored_member("m", t)});
    put(kA + kI + ".lzh", {stored_member("m", t)});
    put("x1.lzh", {stored_member("m", t)});
  }
  Outcome run_in(const char* locale, const std::vector<std::string>& args,
                 const std::string& input) {
    set_env(&job, "LC_ALL", locale);
    RunResult r = run(args, input);
    return {r.status, r.out, r.err};
  }
};

void expect_outcome(const Outcome& got, const Outcome& want, const std::string& what) {
  EXPECT_EQ(got.status, want.status) << what;
  EXPECT_EQ(got.out, want.out) << what;
  EXPECT_EQ(got.err, want.err) << what;
}

TEST(Utf8Host, ReportsNamesAndWildcards) {
  if (windows_program()) GTEST_SKIP() << "Windows takes the host's encoding from its code page";
  JapaneseFolder f;
  struct Case {
    std::vector<std::string> args;
    std::string input;
    Outcome utf8, c;
  } cases[] = {
      {{"-vj", "missing.lzh"}, "", {2, "", "missing.lzh  " + kNotFound8},
       {2, "", "missing.lzh  " + kNotFoundSjis}},
      // A Shift JIS name is decoded, in the report and at a question.
      {{"-v", "sjis.lzh"}, "", {0, "sjis.lzh     " + kTime + kHyo + ".txt)\n", ""},
       {0, "sjis.lzh     " + kTime + kHyoSjis + ".txt)\n", ""}},
      {{"-I", "sjis.lzh"}, "y", {0, "", "sjis.lzh     " + kTime + kHyo + ".txt)  (y/n) ? " + kErase},
       {0, "", "sjis.lzh     " + kTime + kHyoSjis + ".txt)  (y/n) ? " + kErase}},
      // A UTF-8 name stays; the rest of a name that decodes nowhere is '?'.
      {{"-v", "utf8.lzh"}, "", {0, "utf8.lzh     " + kTime + kA + ".txt)\n", ""},
       {0, "utf8.lzh     " + kTime + kA + ".txt)\n", ""}},
      {{"-v", "bad.lzh"}, "", {0, "bad.lzh      " + kTime + "? ?x?.txt)\n", ""},
       {0, "bad.lzh      " + kTime + "\x81 \x80x?.txt)\n", ""}},
      // Japanese names take two columns a character.
      {{"-v", kHyo + kShi + ".lzh"}, "", {0, kHyo + kShi + ".lzh     " + kTime + "m)\n", ""},
       {0, kHyo + kShi + ".lzh   " + kTime + "m)\n", ""}},
      {{"-v", "caf\xE9.lzh"}, "", {0, "caf?.lzh     " + kTime + "m)\n", ""},
       {0, "caf\xE9.lzh     " + kTime + "m)\n", ""}},
      // UTF-8 wildcards: the C locale pairs the bytes of あ as Shift JIS.
      {{"-v", kA + "/*.lzh"}, "", {0, kA + "/in.lzh       " + kTime + "m)\n", ""},
       {2, "", kA + "/*.lzh    can't be found\n"}},
      {{"-v", kA + "?.lzh"}, "", {0, kA + kI + ".lzh     " + kTime + "m)\n", ""},
       {2, "", kA + "?.lzh     can't be found\n"}},
      {{"-v", "[x" + kA + "]*.lzh"}, "",
       {0, "x1.lzh       " + kTime + "m)\n" + kA + kI + ".lzh     " + kTime + "m)\n", ""},
       {2, "", "[x" + kA + "]*.lzh  can't be found\n"}},
      // A pattern typed in UTF-8 finds the name stored in Shift JIS.
      {{"-v", "-t" + kHyo + ".TXT", "sjis.lzh"}, "",
       {0, "sjis.lzh     " + kTime + kHyo + ".txt)\n", ""},
       {0, "", "sjis.lzh     doesn't include MATCHFILEs\n"}},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const std::string& a : c.args) what += a + " ";
    expect_outcome(f.run_in("C.UTF-8", c.args, c.input), c.utf8, "C.UTF-8: " + what);
    expect_outcome(f.run_in("C", c.args, c.input), c.c, "C: " + what);
  }
}

TEST(Utf8Host, SixteenPatternsTypedInUtf8) {
  if (windows_program()) GTEST_SKIP() << "Windows takes the host's encoding from its code page";
  // Each also has a Shift JIS form; the limit counts what was typed.
  JapaneseFolder f;
  std::vector<std::string> args;
  for (int i = 0; i < 15; ++i) args.push_back("-t" + kA + std::to_string(i));
  args.push_back("-t" + kHyo + ".txt");
  args.push_back("-v");
  args.push_back("sjis.lzh");
  expect_outcome(f.run_in("C.UTF-8", args, ""), {0, "sjis.lzh     " + kTime + kHyo + ".txt)\n", ""},
                 "16 patterns");
  args.insert(args.end() - 2, "-tx");
  expect_outcome(f.run_in("C.UTF-8", args, ""), {1, "", "  Too mamy match files\n"}, "17 patterns");
}

TEST(Utf8Host, JapaneseUsageAndLocaleNames) {
  if (windows_program()) GTEST_SKIP() << "Windows takes the host's encoding from its code page";
  Archive a;
  // -v  詳しいメッセージを表示
  const std::string line8 =
      "\t-v  \xE8\xA9\xB3\xE3\x81\x97\xE3\x81\x84\xE3\x83\xA1\xE3\x83\x83\xE3\x82\xBB\xE3\x83\xBC"
      "\xE3\x82\xB8\xE3\x82\x92\xE8\xA1\xA8\xE7\xA4\xBA\n";
  const std::string line_sjis =
      "\t-v  \x8F\xDA\x82\xB5\x82\xA2\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57\x82\xF0\x95\x5C"
      "\x8E\xA6\n";
  struct Case {
    const char* var;
    const char* value;
    bool utf8;
  } cases[] = {
      {"LC_ALL", "C.UTF-8", true},
      {"LC_CTYPE", "C.utf8", true},
      {"LANG", "C.UTF-8", true},
      // Named but not installed: the name still tells the code set.
      {"LANG", "xx_YY.UTF-8", true},
      {"LC_ALL", "C", false},
      {"LC_ALL", "POSIX", false},
      {"LANG", "xx_YY.SJIS", false},
  };
  for (const Case& c : cases) {
    RunSpec job = a.job;
    set_env(&job, c.var, c.value);
    job.args = {"-j"};
    RunResult r = run_program(job);
    EXPECT_EQ(r.status, 1) << c.value;
    EXPECT_NE(r.out.find(c.utf8 ? line8 : line_sjis), std::string::npos) << c.value;
  }
  // LC_ALL overrides the others, as in the C library.
  RunSpec job = a.job;
  set_env(&job, "LANG", "C.UTF-8");
  set_env(&job, "LC_ALL", "C");
  job.args = {"-j"};
  EXPECT_NE(run_program(job).out.find(line_sjis), std::string::npos);
}

}  // namespace

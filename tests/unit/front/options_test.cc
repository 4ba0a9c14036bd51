#include "front/options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive/match_files.h"
#include "base/state.h"
#include "support/words.h"

namespace {

struct Parsed {
  uint16_t flags;
  std::vector<std::string> patterns;  // as stored, padded
  std::vector<std::string> files;
};

// Parses words as the expanded command line, from a clean state; found
// marks the words an expansion found, from words[0] on.
Parsed parse(Words words, uint16_t start = 0, std::vector<unsigned char> found = {}) {
  reset_state();
  match_count = 0;
  opt_flags = start;
  char program[] = "zarn";
  std::vector<char*> argv = make_argv(program, words);
  if (!found.empty()) found.insert(found.begin(), 0);  // argv[0]
  found.resize(argv.size());
  parse_options(static_cast<int>(argv.size()) - 1, argv.data(), 0, found.data());
  Parsed p{opt_flags, {}, {}};
  for (int i = 0; i < match_count; ++i) p.patterns.push_back(match_table[i].text);
  for (int i = 0; i < file_count; ++i) p.files.push_back(file_list[i]);
  reset_state();
  match_count = 0;
  return p;
}

TEST(ParseOptions, Letters) {
  const uint16_t all = OPT_JAPANESE | OPT_OLDEST | OPT_VERBOSE | OPT_SFX;
  struct Case {
    Words words;
    uint16_t start, flags;
  } cases[] = {
      {{"-v"}, 0, OPT_VERBOSE},
      {{"-vv"}, 0, 0},  // toggles
      {{"-V", "-J"}, 0, OPT_VERBOSE | OPT_JAPANESE},
      {{"-j"}, OPT_JAPANESE, 0},
      {{"-o"}, OPT_SELECT, OPT_OLDEST},
      {{"-O"}, 0, OPT_OLDEST},
      {{"-n"}, OPT_OLDEST | OPT_SELECT | OPT_QUERY, OPT_QUERY},
      {{"-N"}, OPT_OLDEST, 0},
      {{"-i"}, OPT_SELECT, OPT_QUERY},
      {{"-ii"}, 0, 0},
      {{"-I"}, OPT_QUERY, OPT_SELECT},
      {{"-s"}, OPT_SFX_SCAN, OPT_SFX},
      {{"-S"}, OPT_SFX, OPT_SFX_SCAN},
      {{"-ss"}, 0, 0},
      {{"-/"}, all, 0},
      {{"-v/j"}, 0, OPT_JAPANESE},
      {{"-"}, OPT_VERBOSE, OPT_VERBOSE},  // a lone '-' does nothing
  };
  for (const Case& c : cases) {
    std::string what = c.words[0];
    Parsed p = parse(c.words, c.start);
    EXPECT_EQ(p.flags, c.flags) << what;
    EXPECT_TRUE(p.files.empty()) << what;
  }
}

TEST(ParseOptions, MatchFilesAndNames) {
  struct Case {
    Words words;
    std::vector<std::string> patterns, files;
  } cases[] = {
      // Names keep their own bytes; patterns are folded.
      {{"-t*.txt", "A.LZH"}, {"*       .txt"}, {"A.LZH"}},
      {{"-t", "*.DOC", "b\\C.lzh"}, {"*       .doc"}, {"b\\C.lzh"}},
      {{"-vt*.txt"}, {"*       .txt"}, {}},
      // An option word behind a bare -t is no value; it is read as options.
      {{"-t", "-v", "x.lzh"}, {}, {"x.lzh"}},
      {{"-t"}, {}, {}},
      // Up to 12 bytes the short rule; a longer pattern takes its fields
      // from its own parts, as long member names do.
      {{"-t.c", "-tabcdefghijkl", "-tabcdefghijklmno", "-tVeryLongName.Text"},
       {"*       .c  ", "abcdefghijkl", "abcdefgh    ", "verylong.tex"},
       {}},
      // Behind -- nothing is an option, not even -t or a second --.
      {{"--", "-v", "-tx", "--", "B"}, {}, {"-v", "-tx", "--", "B"}},
      {{"-t", "--", "-x"}, {}, {"-x"}},
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.words);
    EXPECT_EQ(p.patterns, c.patterns) << c.words[0];
    EXPECT_EQ(p.files, c.files) << c.words[0];
  }
  EXPECT_EQ(parse({"-t", "-v"}).flags, OPT_VERBOSE);
}

TEST(ParseOptions, FoundNamesAreNeverOptions) {
  struct Case {
    Words words;
    std::vector<unsigned char> found;
    uint16_t flags;
    std::vector<std::string> patterns, files;
  } cases[] = {
      {{"-v", "-tzzz", "-x", "a.lzh"}, {0, 1, 1, 1}, OPT_VERBOSE, {}, {"-tzzz", "-x", "a.lzh"}},
      // A found name behind a bare -t is its value, as any other name is.
      {{"-t", "-A.TXT", "b.lzh"}, {0, 1, 1}, 0, {"-a      .txt"}, {"b.lzh"}},
      // Typed words keep their meaning.
      {{"-t", "-v", "-v"}, {0, 0, 1}, OPT_VERBOSE, {}, {"-v"}},
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.words, 0, c.found);
    EXPECT_EQ(p.flags, c.flags) << c.words[1];
    EXPECT_EQ(p.patterns, c.patterns) << c.words[1];
    EXPECT_EQ(p.files, c.files) << c.words[1];
  }
}

}  // namespace

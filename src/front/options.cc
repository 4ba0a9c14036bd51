#include "front/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/match_files.h"
#include "base/names.h"
#include "base/output.h"
#include "base/state.h"
#include "front/usage.h"
#include "platform/platform.h"

namespace {

// Ends the program with an option or limit error.
[[noreturn]] void option_fatal(const char* english, const char* japanese) {
  put_pair(stderr, english, japanese);
  std::exit(1);
}

[[noreturn]] void illegal_option(int from_env) {
  if (from_env)
    option_fatal("Illegal option in environment\n",
                 // 環境変数に不正なオプションがある
                 "\x8A\xC2\x8B\xAB\x95\xCF\x90\x94\x82\xC9\x95s\x90\xB3\x82\xC8"
                 "\x83I\x83v\x83V\x83\x87\x83\x93\x82\xAA\x82\xA0\x82\xE9\n");
  print_usage();
  std::exit(1);
}

bool is_ascii(const char* s) {
  for (; *s != '\0'; ++s)
    if (static_cast<unsigned char>(*s) >= 0x80) return false;
  return true;
}

// A pattern in padded form; a leading blank (as in ".txt") becomes '*'.
void store_pattern(const char* pattern, PaddedName* entry) {
  make_padded(pattern, entry);
  if (entry->text[0] == ' ') entry->text[0] = '*';
}

void add_match_file(const char* value) {
  if (match_count >= MAX_MATCHES)
    option_fatal("  Too mamy match files\n",
                 // マッチファイルが多過ぎる
                 "  \x83}\x83" "b\x83`\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x91\xBD"
                 "\x89\xDF\x82\xAC\x82\xE9\n");
  // A pattern is padded as member names are, so a long one counts by the
  // same fields as the long names it is meant for.
  std::string pattern(value);
  lower_slash(pattern.data());
  store_pattern(pattern.c_str(), &match_table[match_count]);
  // Archives made on Japanese DOS and Windows store names in Shift JIS.
  std::string cp932;
  match_table_cp932[match_count].text[0] = '\0';
  if (host_encoding == TEXT_UTF8 && !is_ascii(pattern.c_str()) &&
      utf8_to_cp932(pattern.c_str(), &cp932))
    store_pattern(cp932.c_str(), &match_table_cp932[match_count]);
  ++match_count;
}

void add_file(char* word, int from_env) {
  if (from_env)
    option_fatal("Illegal parameter in environment\n",
                 // 環境変数に不正なパラメータがある
                 "\x8A\xC2\x8B\xAB\x95\xCF\x90\x94\x82\xC9\x95s\x90\xB3\x82\xC8"
                 "\x83p\x83\x89\x83\x81\x81[\x83^\x82\xAA\x82\xA0\x82\xE9\n");
  if (file_count >= MAX_FILES)
    option_fatal("  Too mamy files in command-line\n",
                 // ファイルが多過ぎる
                 "  \x83t\x83@\x83" "C\x83\x8B\x82\xAA\x91\xBD\x89\xDF\x82\xAC"
                 "\x82\xE9\n");
  file_list[file_count++] = word;
}

// A word that begins with '-' is an option word, unless an expansion
// found it: then it is a file's name.
bool is_option_word(char* const* argv, const unsigned char* found, int i) {
  return argv[i][0] == '-' && !(found != nullptr && found[i] != 0);
}

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Ends the program after --help or --version; a text that could not be
// written is a failure.
[[noreturn]] void exit_after_output() {
  std::exit(std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1);
}

// The words of today's command-line tools: --help, --version, and -- as
// the end of the options.  Answers true when word was one of them.  The
// environment variable holds option letters only, so there these stay
// unknown letters.
bool long_option(const char* word, bool* options_ended) {
  if (std::strcmp(word, "--") == 0) {
    *options_ended = true;
    return true;
  }
  if (std::strcmp(word, "--help") == 0) {
    print_usage();
    exit_after_output();
  }
  if (std::strcmp(word, "--version") == 0) {
    print_version();
    exit_after_output();
  }
  return false;
}

}  // namespace

void parse_options(int argc, char** argv, int from_env, const unsigned char* found) {
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    char* word = argv[i];
    if (!is_option_word(argv, found, i) || options_ended) {
      add_file(word, from_env);
      continue;
    }
    if (!from_env && long_option(word, &options_ended)) continue;
    for (const char* p = word + 1; *p != '\0'; ++p) {
      char letter = *p;
      if (letter >= 'A' && letter <= 'Z' && letter != 'I' && letter != 'S')
        letter = static_cast<char>(letter - 'A' + 'a');
      switch (letter) {
        case '/':
          opt_flags = 0;
          break;
        case 'n':
          opt_flags &= static_cast<uint16_t>(~(OPT_OLDEST | OPT_SELECT));
          break;
        case 'o':
          opt_flags = static_cast<uint16_t>((opt_flags & ~OPT_SELECT) | OPT_OLDEST);
          break;
        case 'i':
          opt_flags = static_cast<uint16_t>((opt_flags ^ OPT_QUERY) & ~OPT_SELECT);
          break;
        case 'I':
          opt_flags = static_cast<uint16_t>((opt_flags ^ OPT_SELECT) & ~OPT_QUERY);
          break;
        case 'j':
          opt_flags ^= OPT_JAPANESE;
          break;
        case 'v':
          opt_flags ^= OPT_VERBOSE;
          break;
        case 's':
          opt_flags = static_cast<uint16_t>((opt_flags & ~OPT_SFX_SCAN) ^ OPT_SFX);
          break;
        case 'S':
          opt_flags = static_cast<uint16_t>((opt_flags & ~OPT_SFX) ^ OPT_SFX_SCAN);
          break;
        case 't': {
          // The value is the rest of this word, or else the next word
          // unless that one is an option word.
          const char* value = p + 1;
          if (*value == '\0' && i + 1 < argc && !is_option_word(argv, found, i + 1))
            value = argv[++i];
          if (*value != '\0') add_match_file(value);
          goto next_word;
        }
        default:
          illegal_option(from_env);
      }
    }
  next_word:;
  }
}

void read_env_options() {
  char name[80];
  std::strncpy(name, prog_name, sizeof name - 1);
  name[sizeof name - 1] = '\0';
  const char* value = env_lookup(upper_backslash(name));
  if (value == nullptr) return;

  char text[1024];
  std::strncpy(text, value, sizeof text - 1);
  text[sizeof text - 1] = '\0';

  // 1023 bytes hold at most 512 words, so every word has its place.
  static char dummy[] = "dummy";
  char* words[1 + sizeof text / 2 + 1];
  int count = 0;
  words[count++] = dummy;
  char* p = text;
  while (is_space(*p)) ++p;
  while (*p != '\0') {
    words[count++] = p;
    while (*p != '\0' && !is_space(*p)) ++p;
    if (*p != '\0') *p++ = '\0';
    while (is_space(*p)) ++p;
  }
  words[count] = nullptr;
  parse_options(count, words, 1);
}

#include "front/zarn_main.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "archive/match_files.h"
#include "archive/touch.h"
#include "base/names.h"
#include "base/state.h"
#include "front/options.h"
#include "front/usage.h"
#include "platform/platform.h"
#include "xargs/expand.h"
#include "xargs/split.h"

namespace {

// The program's name: the last component of its path, lower-cased, up to
// its first '.', at most 12 characters.
void set_prog_name(const char* path) {
  if (*path == '\0') {
    std::strcpy(prog_name, "zarn");
    return;
  }
  std::string work(path);
  lower_slash(work.data());
  const char* base = work.c_str() + base_name_offset(work.c_str());
  size_t n = std::strcspn(base, ".");
  if (n > sizeof prog_name - 1) n = sizeof prog_name - 1;
  std::memcpy(prog_name, base, n);
  prog_name[n] = '\0';
}

}  // namespace

int zarn_main(int argc, char** argv) {
  // Reports go to both streams; line by line they stay in the order they
  // were made, also when both streams lead to one file.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  // Before any text is walked or written.
  set_host_encoding();

  // The configuration file lives beside the program, so argv[0] becomes
  // the program file's own path before anything reads it.
  static std::string self;
  self = program_path(argc > 0 ? argv[0] : "");
  char* args0[] = {self.data(), nullptr};
  if (argc < 1) {
    argc = 1;
    argv = args0;
  } else {
    argv[0] = self.data();
  }

  set_prog_name(argv[0]);
  read_env_options();
  xargs_expand(&argc, &argv);
  parse_options(argc, argv, 0, xargs_found_names);

  if (match_count < 1) {
    std::strcpy(match_table[0].text, "*.*");
    pad_name(match_table[0].text);
    match_count = 1;
  }
  if (file_count <= 0) {
    print_usage();
    return 1;
  }
  // Every archive is worked on; a failure shows in the status at the end.
  int status = 0;
  for (int i = 0; i < file_count; ++i)
    if (touch_archive(file_list[i]) != 0) status = 2;
  return status;
}

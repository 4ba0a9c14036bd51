// The archive reader on a file made from the input: the archive-start
// test, the self-extractor search and scan, and the whole member walk
// with its reports, through the real platform layer.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/match_files.h"
#include "archive/touch.h"
#include "base/state.h"
#include "fuzz_files.h"

namespace {

std::string archive_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Level-2 times are broken down in a zone with daylight saving.
  ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  archive_path = fuzz_scratch_dir() + "/ARC.LZH";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_write_file(archive_path, data, size);
  std::strcpy(match_table[0].text, "*.*");
  pad_name(match_table[0].text);
  std::strcpy(match_table[1].text, "*.txt");
  pad_name(match_table[1].text);
  match_count = 2;
  // Every way of finding the first header, both languages, both choices;
  // never a question, which would wait for a key.
  const uint16_t runs[] = {
      OPT_VERBOSE,
      OPT_VERBOSE | OPT_SFX | OPT_OLDEST,
      OPT_VERBOSE | OPT_SFX_SCAN | OPT_JAPANESE,
  };
  for (uint16_t flags : runs) {
    opt_flags = flags;
    touch_archive(archive_path.c_str());
  }
  opt_flags = 0;
  return 0;
}

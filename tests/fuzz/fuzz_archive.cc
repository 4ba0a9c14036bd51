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
#include "platform/platform.h"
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
  // Every way of finding the first header, both languages, both choices,
  // both host encodings; never a question, which would wait for a key.
  const struct {
    uint16_t flags;
    TextEncoding host;
  } runs[] = {
      {OPT_VERBOSE, TEXT_SHIFT_JIS},
      {OPT_VERBOSE | OPT_SFX | OPT_OLDEST, TEXT_UTF8},
      {OPT_VERBOSE | OPT_SFX_SCAN | OPT_JAPANESE, TEXT_UTF8},
  };
  for (const auto& run : runs) {
    opt_flags = run.flags;
    host_encoding = run.host;
    touch_archive(archive_path.c_str());
  }
  opt_flags = 0;
  host_encoding = TEXT_SHIFT_JIS;
  return 0;
}

// The configuration file and the word splitter, with the wildcard
// expansion in a scratch folder: the input is the file; what follows its
// first NUL, up to the next, is also handed over as one command-line
// argument.  An input of odd length is read on a UTF-8 host, one of even
// length on a Shift JIS one.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_files.h"
#include "platform/platform.h"
#include "xargs/expand.h"
#include "xargs/split.h"

namespace {

std::string config_path;

// Files and folders of every kind the expansion tells apart, double-byte
// names, a name that looks like an option, and links back up the tree.
void make_tree(const std::string& root) {
  fuzz_touch(root + "/A.LZH");
  fuzz_touch(root + "/b.txt");
  fuzz_touch(root + "/README");
  fuzz_touch(root + "/-x");
  fuzz_touch(root + "/\x83\x5C\x83\x7B.lzh");
  fuzz_make_dir(root + "/Sub");
  fuzz_touch(root + "/Sub/ONE.C");
  fuzz_touch(root + "/Sub/two.h");
  fuzz_make_dir(root + "/Sub/deep");
  fuzz_touch(root + "/Sub/deep/f.c");
  fuzz_make_dir(root + "/dir.ext");
  fuzz_touch(root + "/dir.ext/y.c");
  fuzz_link("..", root + "/Sub/up");
  fuzz_link(".", root + "/Sub/deep/self");
  fuzz_link("Sub", root + "/link");
  fuzz_link("missing", root + "/dangling");
}

// Whether every path a text can spell stays inside the scratch folder: no
// "..", and a separator only behind a byte that can end a folder's name or
// wildcard, never at the start of a word or behind a drive's ':'.  Quotes
// vanish from words, so they are left out before looking.  A walk over the
// whole file system (say /proc/*/*/*/*, or */up/../*/*/*) takes as long as
// that file system is big, which says nothing about the program.
bool stays_inside(const std::string& text) {
  std::string s;
  for (char c : text)
    if (c != '\'' && c != '"') s += c;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '.' && i + 1 < s.size() && s[i + 1] == '.') return false;
    if (s[i] != '/' && s[i] != '\\') continue;
    if (i == 0) return false;
    unsigned char b = static_cast<unsigned char>(s[i - 1]);
    bool ends_name = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
                     (b >= '0' && b <= '9') || b == '*' || b == '?' || b == ']' ||
                     b == '}' || b == '.' || b == '_' || b == '-';
    if (!ends_name) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string tree = fuzz_scratch_dir();
  make_tree(tree);
  config_path = fuzz_scratch_dir() + "/zarn.cfg";
  if (::chdir(tree.c_str()) != 0) std::abort();
  ::unsetenv("XARGS");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_write_file(config_path, data, size);
  host_encoding = size % 2 != 0 ? TEXT_UTF8 : TEXT_SHIFT_JIS;
  const char* end = static_cast<const char*>(std::memchr(data, '\0', size));
  std::string tail;
  if (end != nullptr) {
    const char* rest = end + 1;
    size_t left = size - static_cast<size_t>(rest - reinterpret_cast<const char*>(data));
    tail.assign(rest, strnlen(rest, left));
  }

  char program[] = "A:\\BIN\\ZARN.EXE";
  char* old[] = {program, tail.data(), nullptr};
  int argc = end != nullptr ? 2 : 1;
  char** argv = old;
  // Judged on the text as read: dropped carriage returns and lines cut at
  // a NUL can join bytes that stand apart in the file.
  char* text = xargs_read_config(config_path.c_str());
  if (!stays_inside(text) || !stays_inside(tail)) {
    std::free(text);
    return -1;  // not worth keeping
  }
  xargs_split(text, &argc, &argv);
  std::free(text);

  if (argv[0] != program || argv[argc] != nullptr) std::abort();
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) std::abort();
    std::free(argv[i]);
  }
  std::free(argv);
  xargs_word_list = nullptr;
  return 0;
}

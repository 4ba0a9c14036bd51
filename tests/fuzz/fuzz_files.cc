/*
 * Prepares files on disk for the fuzz targets. A file call that fails ends in perror and abort, so
 * callers have no error to check. Scratch folders are noted in one list and deleted by an exit
 * handler, which abort does not run, so they stay on disk after a failure.
 */
#include "fuzz_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, const std::string& path) {
  std::perror((std::string(what) + " " + path).c_str());
  std::abort();
}

std::vector<std::string>* scratch_dirs() {
  static std::vector<std::string> dirs;
  return &dirs;
}

void remove_scratch_dirs() {
  std::error_code ignored;
  for (const std::string& d : *scratch_dirs()) std::filesystem::remove_all(d, ignored);
}

}  // namespace

std::string fuzz_scratch_dir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/zarn-fuzz-XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) fail("mkdtemp", tmpl);
  // Registered once, by the first folder. The empty() call has already built the static list, so
  // the list is destroyed only after this handler has used it.
  if (scratch_dirs()->empty()) std::atexit(remove_scratch_dirs);
  scratch_dirs()->push_back(buf.data());
  return buf.data();
}

void fuzz_write_file(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) fail("fopen", path);
  if (size > 0 && std::fwrite(data, 1, size, f) != size) fail("fwrite", path);
  if (std::fclose(f) != 0) fail("fclose", path);
}

void fuzz_make_dir(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) != 0) fail("mkdir", path);
}

void fuzz_touch(const std::string& path) {
  const uint8_t x[] = {'x'};
  fuzz_write_file(path, x, 1);
}

void fuzz_link(const std::string& target, const std::string& path) {
  if (::symlink(target.c_str(), path.c_str()) != 0) fail("symlink", path);
}

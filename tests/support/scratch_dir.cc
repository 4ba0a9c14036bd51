/*
 * Gives a test a folder of its own and the means to fill it and look at file times, with errors
 * thrown as std::runtime_error or a type derived from it. ScratchDir makes the folder in its
 * constructor and removes it in its destructor, which swallows errors instead. The free functions
 * take whole paths, such as those at() builds. File times have two implementations, one over
 * FILETIME and one over stat and utimensat, and both deal in whole seconds since 1970.
 */
#include "support/scratch_dir.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  const char* tmp = std::getenv("TMPDIR");
  fs::path base = tmp && *tmp ? fs::path(tmp) : fs::temp_directory_path();
  // A fresh name each time; create_directory refuses one that exists.
  static unsigned counter = 0;
  // The clock tells runs apart and the static counter tells the folders of one process apart.
  unsigned seed = static_cast<unsigned>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  // create_directory answers false without an error when the folder exists, so a folder made by
  // someone else is never taken over. A missing base also fails each try, and ends in the throw
  // below.
  for (int tries = 0; tries < 100; ++tries) {
    fs::path p = base / ("zarn-test-" + std::to_string(seed % 1000000) + "-" +
                         std::to_string(++counter));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      // Forward slashes on Windows too, to match the "/" that at() puts in.
      path = p.generic_string();
      return;
    }
    seed = seed * 1103515245u + 12345u;
  }
  throw std::runtime_error("cannot make a scratch folder");
}

ScratchDir::~ScratchDir() {
  // Entries made read-only by a test must be opened up before removal.
  std::error_code ec;
  // The iterator enters a folder only when it is incremented, so the body has already opened that
  // folder up by then.
  for (auto it = fs::recursive_directory_iterator(path, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // fs::permissions follows links, so without this test a link would change the mode of its
    // target, perhaps outside the folder.
    if (!it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // The walk visits only what is inside, so the folder itself needs its own call.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path, ec);
}

std::string ScratchDir::at(const std::string& name) const {
  return path + "/" + name;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  // For an empty file this sets the failbit of s, yet str() still gives the empty string.
  s << in.rdbuf();
  return s.str();
}

void make_dir(const std::string& path) {
#ifdef _WIN32
  // The name's bytes in the system's code page, as the program takes them.
  bool made = ::CreateDirectoryA(path.c_str(), nullptr) != 0;
#else
  bool made = ::mkdir(path.c_str(), 0755) == 0;
#endif
  // An existing folder counts as a failure, and missing parents are not made.
  if (!made) throw std::runtime_error("mkdir " + path);
}

#ifdef _WIN32

// FILETIME counts 100-nanosecond steps from 1601.
constexpr long long kFrom1601 = 11644473600LL;

time_t seconds_of(const FILETIME& t) {
  // Joins the two 32-bit halves. 116444736000000000 ticks make 11644473600 seconds, which gives
  // time 0.
  unsigned long long ticks = (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  return static_cast<time_t>(static_cast<long long>(ticks / 10000000ULL) - kFrom1601);
}

FILETIME filetime_of(time_t seconds) {
  unsigned long long ticks = static_cast<unsigned long long>(seconds + kFrom1601) * 10000000ULL;
  return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

WIN32_FILE_ATTRIBUTE_DATA attributes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
    throw std::runtime_error("stat " + path);
  return data;
}

time_t file_mtime(const std::string& path) { return seconds_of(attributes(path).ftLastWriteTime); }

time_t file_atime(const std::string& path) { return seconds_of(attributes(path).ftLastAccessTime); }

bool access_times_kept() {
  return ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version") == nullptr;
}

void set_file_times(const std::string& path, time_t atime, time_t mtime) {
  // The backup flag is what lets CreateFile open a folder as well as a file.
  HANDLE h = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  FILETIME a = filetime_of(atime), m = filetime_of(mtime);
  bool ok = h != INVALID_HANDLE_VALUE && ::SetFileTime(h, nullptr, &a, &m);
  // Closed before the throw, so a failed SetFileTime leaks no handle.
  if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  if (!ok) throw std::runtime_error("set times " + path);
}

#else

time_t file_mtime(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) throw std::runtime_error("stat " + path);
  return st.st_mtime;
}

time_t file_atime(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) throw std::runtime_error("stat " + path);
  return st.st_atime;
}

bool access_times_kept() { return true; }

void set_file_times(const std::string& path, time_t atime, time_t mtime) {
  // utimensat wants the access time first, then the modification time.
  struct timespec ts[2] = {{atime, 0}, {mtime, 0}};
  if (::utimensat(AT_FDCWD, path.c_str(), ts, 0) != 0)
    throw std::runtime_error("utimensat " + path);
}

#endif

void copy_file(const std::string& from, const std::string& to) {
  write_file(to, read_file(from));
  // Must follow the write, which itself renews the times. The value is 2001-09-09 01:46:40 UTC.
  set_file_times(to, 1000000000, 1000000000);
}

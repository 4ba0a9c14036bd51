// A temporary folder for one test, removed with everything in it.
#ifndef ZARN_TESTS_SUPPORT_SCRATCH_DIR_H_
#define ZARN_TESTS_SUPPORT_SCRATCH_DIR_H_

#include <ctime>
#include <string>

struct ScratchDir {
  std::string path;

  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // path + "/" + name
  std::string at(const std::string& name) const;
};

// Writes bytes to a file, making it anew; throws on failure.
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
void make_dir(const std::string& path);

// Modification time in whole seconds, and setting it (and the access time).
time_t file_mtime(const std::string& path);
void set_file_times(const std::string& path, time_t atime, time_t mtime);
time_t file_atime(const std::string& path);

// False where the system cannot be told to keep access times: wine, asked
// to keep one through a handle, sets it to the present.
bool access_times_kept();

// Copies a file, giving the copy a fixed old time so that a change shows.
void copy_file(const std::string& from, const std::string& to);

#endif  // ZARN_TESTS_SUPPORT_SCRATCH_DIR_H_

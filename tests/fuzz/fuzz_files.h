// Files for the fuzz targets: a scratch folder that lives as long as the
// process, and files written from an input.
#ifndef ZARN_TESTS_FUZZ_FUZZ_FILES_H_
#define ZARN_TESTS_FUZZ_FUZZ_FILES_H_

#include <cstddef>
#include <cstdint>
#include <string>

// A new folder under TMPDIR (or /tmp), removed when the process ends.
std::string fuzz_scratch_dir();

// Writes exactly these bytes to path; a failure ends the process, as no
// run could mean anything without the file.
void fuzz_write_file(const std::string& path, const uint8_t* data, size_t size);

// Makes a folder, a file of a few bytes, or a symbolic link.
void fuzz_make_dir(const std::string& path);
void fuzz_touch(const std::string& path);
void fuzz_link(const std::string& target, const std::string& path);

#endif  // ZARN_TESTS_FUZZ_FUZZ_FILES_H_

// A scratch folder for end-to-end runs: archives put there with an old
// time, and the built program run inside it.
#ifndef ZARN_TESTS_SUPPORT_ARCHIVE_DIR_H_
#define ZARN_TESTS_SUPPORT_ARCHIVE_DIR_H_

#include <string>
#include <utility>
#include <vector>

#include "support/lha_writer.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

// The time every put archive starts with, so that a change shows.
constexpr time_t kOldTime = 1000000000;

struct Archive {
  ScratchDir dir;
  RunSpec job;
  Archive() { job.cwd = dir.path; }
  std::string put(const std::string& name, const std::vector<LhaMember>& members) {
    std::string path = dir.at(name);
    write_file(path, lha_archive(members));
    set_file_times(path, kOldTime, kOldTime);
    return path;
  }
  RunResult run(std::vector<std::string> args, const std::string& input = "") {
    job.args = std::move(args);
    job.input = input;
    return run_program(job);
  }
};

#endif  // ZARN_TESTS_SUPPORT_ARCHIVE_DIR_H_

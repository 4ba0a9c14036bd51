// Times zarn on a large collection: many archives of many members in one
// folder, expanded by zarn's own wildcards, and a folder of many entries
// where few names match.  Run with `make bench`; it prints, it asserts
// nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/lha_writer.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

double run_seconds(const RunSpec& job, RunResult* r) {
  auto start = std::chrono::steady_clock::now();
  *r = run_program(job);
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
  return d.count();
}

std::string archive_bytes(int index, int members) {
  std::vector<LhaMember> list;
  for (int i = 0; i < members; ++i) {
    LhaMember m;
    m.level = i % 3;
    m.name = "dir\\member" + std::to_string(i) + ".txt";
    m.time = m.level == 2 ? 700000000u + static_cast<uint32_t>(index * 7 + i)
                          : dos_stamp(1990 + i % 20, 1 + i % 12, 1 + i % 28, 12, 0, 0);
    m.data = std::string(static_cast<size_t>(100 + i * 37), 'x');
    list.push_back(m);
  }
  return lha_archive(list);
}

}  // namespace

int main(int argc, char** argv) {
  int archives = argc > 1 ? std::atoi(argv[1]) : 4000;
  int members = argc > 2 ? std::atoi(argv[2]) : 50;
  int entries = argc > 3 ? std::atoi(argv[3]) : 100000;

  ScratchDir dir;
  for (int i = 0; i < archives; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "ARC%05d.LZH", i);
    write_file(dir.at(name), archive_bytes(i, members));
  }
  RunSpec job;
  job.cwd = dir.path;
  job.args = {"-v", "*.lzh"};
  RunResult r;
  double t = run_seconds(job, &r);
  std::printf("%d archives of %d members, found by '*.lzh' (names in upper case): %.3f s, "
              "%.1f us an archive, exit %d, %zu bytes reported\n",
              archives, members, t, t * 1e6 / archives, r.status, r.out.size());

  ScratchDir big;
  make_dir(big.at("d"));
  for (int i = 0; i < entries; ++i) write_file(big.at("d/f" + std::to_string(i) + ".txt"), "");
  write_file(big.at("d/one.lzh"), archive_bytes(0, 3));
  job.cwd = big.path;
  job.args = {"-v", "D/*.LZH"};
  t = run_seconds(job, &r);
  std::printf("a folder of %d entries, one match: %.3f s, exit %d\n", entries + 1, t, r.status);

  // Hostile words and configuration files: each must cost time in
  // proportion to its size.
  ScratchDir hard;
  make_dir(hard.at("bin"));
  make_dir(hard.at("work"));
  std::string program = hard.at("bin/zarn");
  write_file(program, read_file(zarn_binary()));
  ::chmod(program.c_str(), 0755);
  write_file(hard.at("work/aaaaaaaaaaaaaaaaaaaa"), "");
  job.program = program;
  job.cwd = hard.at("work");
  job.args = {std::string(80, '*') + "b", std::string(100000, '*')};
  t = run_seconds(job, &r);
  std::printf("80 stars and a b, and 100000 stars, against a 20-byte name: %.3f s, exit %d\n",
              t, r.status);
  job.args = {};
  write_file(hard.at("bin/zarn.cfg"), std::string(2 << 20, 'w'));
  t = run_seconds(job, &r);
  std::printf("a configuration file of one 2 MB word: %.3f s, exit %d\n", t, r.status);
  std::string stars;
  while (stars.size() < (5u << 20)) stars += "* ";
  write_file(hard.at("bin/zarn.cfg"), stars);
  t = run_seconds(job, &r);
  std::printf("a 5 MB configuration file of '* ': %.3f s, exit %d\n", t, r.status);
  write_file(hard.at("bin/zarn.cfg"), "");
  make_dir(hard.at("work/a"));
  make_dir(hard.at("work/b"));
  const char* links[][2] = {
      {"work/a/up", ".."}, {"work/b/up", ".."}, {"work/a/self", "."}, {"work/b/self", "."}};
  for (const auto& l : links) ::symlink(l[1], hard.at(l[0]).c_str());
  std::string deep = "*";
  for (int i = 0; i < 20; ++i) deep += "/*";
  job.args = {deep};
  t = run_seconds(job, &r);
  std::printf("21 levels of '*' over folders linked to themselves and their parent: %.3f s, exit %d\n",
              t, r.status);
  return 0;
}

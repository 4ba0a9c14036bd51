// Holds zarn against the floor of each job it does, both measured in the
// same run on the same data: stamping many small archives against a
// program that only opens, reads, sets the time and closes; the -S scan
// against cat; a walk over one huge archive against its member count;
// wildcard expansion in a huge folder against bash's own glob.  Each row
// prints the ratio with the goal beside it.  Then hostile words and
// configuration files, each of which must cost time in proportion to its
// size.  Run with `make bench`; it prints, it asserts nothing.
//
//   zarn_bench [ARCHIVES [WALK_MEMBERS [ENTRIES [SCAN_MIB]]]]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/lha_writer.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"
#include "traced_run.h"

#ifndef ZARN_FLOOR
#define ZARN_FLOOR "zarn_floor"
#endif

namespace {

constexpr int kRuns = 9;  // each time is the best of this many
// One run takes at most this many archive names, below zarn's limit of
// 4096, as xargs would hand them out; the runs share them evenly.
constexpr size_t kMaxBatch = 4000;

double run_seconds(const RunSpec& job, RunResult* r) {
  auto start = std::chrono::steady_clock::now();
  *r = run_program(job);
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
  return d.count();
}

double seconds_of(const RunSpec& job) {
  RunResult r;
  double t = run_seconds(job, &r);
  if (r.status != 0) std::fprintf(stderr, "bench: a run ended with status %d\n", r.status);
  return t;
}

// The best of kRuns times of each run, summed for each side.  The two
// sides take turns run by run, so that both meet the same conditions.
void best_times(const std::vector<RunSpec>& ours, const std::vector<RunSpec>& floor,
                double* ours_best, double* floor_best) {
  std::vector<double> best_ours(ours.size(), 1e30), best_floor(floor.size(), 1e30);
  for (int round = 0; round <= kRuns; ++round) {
    for (size_t i = 0; i < ours.size(); ++i) {
      double a = seconds_of(ours[i]), b = seconds_of(floor[i]);
      if (round == 0) continue;  // warms the caches for both
      best_ours[i] = std::min(best_ours[i], a);
      best_floor[i] = std::min(best_floor[i], b);
    }
  }
  *ours_best = *floor_best = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    *ours_best += best_ours[i];
    *floor_best += best_floor[i];
  }
}

RunSpec job_in(const std::string& cwd, const std::string& program,
               std::vector<std::string> args) {
  RunSpec job;
  job.program = program;
  job.cwd = cwd;
  job.args = std::move(args);
  // A shell's usual setting: no TZ, so the system's zone applies.
  set_env(&job, "TZ", "", true);
  return job;
}

void print_row(const std::string& figure, const std::string& zarn, const std::string& floor,
               const std::string& ratio, const std::string& goal) {
  std::printf("%-40s %-18s %-22s %-14s %s\n", figure.c_str(), zarn.c_str(), floor.c_str(),
              ratio.c_str(), goal.c_str());
}

std::string fmt(const char* format, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// Member i of a made-up archive: the header levels 0 to 2 in turn, local
// dates spread over twenty years, and at level 2 the moment utc.
LhaMember made_member(int i, std::string name, uint32_t utc, size_t size) {
  LhaMember m;
  m.level = i % 3;
  m.name = std::move(name);
  m.time = m.level == 2 ? utc : dos_stamp(1990 + i % 20, 1 + i % 12, 1 + i % 28, 12, 0, 0);
  m.data = std::string(size, 'x');
  return m;
}

// --- Stamping ---------------------------------------------------------------

std::string small_archive(int index, int members) {
  std::vector<LhaMember> list;
  for (int i = 0; i < members; ++i)
    list.push_back(made_member(i, "member" + std::to_string(i) + ".txt",
                               700000000u + static_cast<uint32_t>(index * 7 + i),
                               static_cast<size_t>(40 + i * 3)));
  return lha_archive(list);
}

void bench_stamping(int archives) {
  const int members = 20;
  ScratchDir dir;
  std::vector<std::string> names;
  for (int i = 0; i < archives; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "a%05d.lzh", i);
    names.push_back(name);
    write_file(dir.at(name), small_archive(i, members));
  }
  std::vector<RunSpec> ours, floor;
  size_t runs = (names.size() + kMaxBatch - 1) / kMaxBatch;
  size_t batch_size = (names.size() + runs - 1) / runs;
  for (size_t i = 0; i < names.size(); i += batch_size) {
    std::vector<std::string> batch(
        names.begin() + static_cast<long>(i),
        names.begin() + static_cast<long>(std::min(names.size(), i + batch_size)));
    ours.push_back(job_in(dir.path, "", batch));
    floor.push_back(job_in(dir.path, ZARN_FLOOR, batch));
  }
  double t_ours, t_floor;
  best_times(ours, floor, &t_ours, &t_floor);
  TracedRun c_ours = traced_run(ours[0]), c_floor = traced_run(floor[0]);
  double per = static_cast<double>(ours[0].args.size());
  print_row("stamp " + std::to_string(archives) + " archives of " + std::to_string(members) +
                " members",
            fmt("%.1f ms", t_ours * 1e3), fmt("%.1f ms (floor)", t_floor * 1e3),
            fmt("%.2fx", t_ours / t_floor), "at most 1.3x");
  print_row("  system calls an archive, start included",
            fmt("%.2f", static_cast<double>(c_ours.calls) / per),
            fmt("%.2f (floor)", static_cast<double>(c_floor.calls) / per), "", "");
}

// --- Scanning -----------------------------------------------------------------

// Bytes without one method id among them, in a block repeated to any size:
// random ones, so a '-' comes every 256 bytes, but none is followed by 'l'.
std::vector<char> headerless_block(size_t size) {
  std::vector<char> block(size);
  uint64_t x = 0x9E3779B97F4A7C15ull;
  for (char& c : block) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    c = static_cast<char>(x >> 56);
  }
  for (size_t i = 0; i < size; ++i)
    if (block[i] == '-' && block[(i + 1) % size] == 'l') block[(i + 1) % size] = 'L';
  return block;
}

void bench_scan(int mib) {
  ScratchDir dir;
  std::string path = dir.at("big.exe");
  {
    std::vector<char> block = headerless_block(1 << 20);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error("cannot write " + path);
    for (int i = 0; i < mib; ++i)
      if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
        throw std::runtime_error("cannot write " + path);
    // On the disk before the timing, so no write-back runs beside it.
    ::fsync(fd);
    ::close(fd);
  }
  std::vector<RunSpec> ours = {job_in(dir.path, "", {"-S", "big.exe"})};
  std::vector<RunSpec> floor = {job_in(dir.path, "/bin/sh", {"-c", "cat big.exe >/dev/null"})};
  double t_ours, t_floor;
  best_times(ours, floor, &t_ours, &t_floor);
  double gib = mib / 1024.0;
  print_row("-S over " + std::to_string(mib) + " MiB without a header",
            fmt("%.2f GiB/s", gib / t_ours), fmt("%.2f GiB/s (cat)", gib / t_floor),
            fmt("%.2f", t_floor / t_ours), "at least 0.8 of cat");
}

// --- Walking ------------------------------------------------------------------

void bench_walk(int members) {
  ScratchDir dir;
  std::vector<LhaMember> list;
  for (int i = 0; i < members; ++i)
    list.push_back(made_member(i, "dir\\m" + std::to_string(i) + ".txt",
                               700000000u + static_cast<uint32_t>(i),
                               static_cast<size_t>(i % 17)));
  write_file(dir.at("huge.lzh"), lha_archive(list));
  TracedRun r = traced_run(job_in(dir.path, "", {"-v", "huge.lzh"}));
  if (r.status != 0) std::fprintf(stderr, "bench: the walk ended with status %d\n", r.status);
  print_row("walk one archive of " + std::to_string(members) + " members",
            fmt("%.0f calls", static_cast<double>(r.calls)),
            fmt("%.0f members", static_cast<double>(members)),
            fmt("%.4f a member", static_cast<double>(r.calls) / members),
            "far below 1 a member");
  print_row("  peak memory of that walk", fmt("%.1f MiB", r.max_rss_kib / 1024.0), "", "",
            "under 8 MiB");
}

// --- Expanding ----------------------------------------------------------------

void bench_expand(int entries) {
  ScratchDir dir;
  make_dir(dir.at("d"));
  for (int i = 0; i < entries - 1; ++i) write_file(dir.at("d/f" + std::to_string(i) + ".txt"), "");
  write_file(dir.at("d/one.lzh"), small_archive(0, 3));
  std::vector<RunSpec> ours = {job_in(dir.path, "", {"d/*.lzh"})};
  std::vector<RunSpec> floor = {
      job_in(dir.path, "/bin/bash", {"-c", "shopt -s nullglob; names=(d/*.lzh)"})};
  double t_ours, t_floor;
  best_times(ours, floor, &t_ours, &t_floor);
  print_row("expand d/*.lzh over " + std::to_string(entries) + " entries",
            fmt("%.1f ms", t_ours * 1e3), fmt("%.1f ms (bash)", t_floor * 1e3),
            fmt("%.2fx", t_ours / t_floor), "at most 2x");
}

// --- Hostile input ----------------------------------------------------------

void bench_hostile() {
  RunSpec job;
  RunResult r;
  // Hostile words and configuration files: each must cost time in
  // proportion to its size.
  ScratchDir hard;
  make_dir(hard.at("bin"));
  make_dir(hard.at("work"));
  std::string program = install_program(hard.at("bin"), "zarn");
  write_file(hard.at("work/aaaaaaaaaaaaaaaaaaaa"), "");
  job.program = program;
  job.cwd = hard.at("work");
  job.args = {std::string(80, '*') + "b", std::string(100000, '*')};
  double t = run_seconds(job, &r);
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
}

}  // namespace

int main(int argc, char** argv) {
  int archives = argc > 1 ? std::atoi(argv[1]) : 10000;
  int walk_members = argc > 2 ? std::atoi(argv[2]) : 100000;
  int entries = argc > 3 ? std::atoi(argv[3]) : 100000;
  int scan_mib = argc > 4 ? std::atoi(argv[4]) : 1024;

  std::printf("zarn against the floor of each job, same run, same data; times are the best of %d\n",
              kRuns);
  print_row("figure", "zarn", "floor", "ratio", "goal");
  bench_stamping(archives);
  bench_scan(scan_mib);
  bench_walk(walk_members);
  bench_expand(entries);
  bench_hostile();
  return 0;
}

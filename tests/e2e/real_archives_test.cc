// Archives made by other archivers, each stamped with its newest file
// member's time, and checked against an independent reader where one is
// installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <dirent.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

struct Fixture {
  const char* path;   // below ZARN_FIXTURES
  const char* flag;   // "-s" for a self-extractor, else ""
  const char* stamp;  // the success line's time and member, in TZ=UTC
  // Level-0 and level-1 times are the local fields of the machine that made
  // the archive; the independent reader prefers a UTC extended header where
  // one exists, so the two differ by that machine's zone offset.
  int reader_offset;
};

const Fixture kFixtures[] = {
    {"explzh_723/h0_lh5.lzh", "", "10-01-01  1:00:00  (gpl-2)", 0},
    {"explzh_723/h1_lh5.lzh", "", "10-01-01  1:00:00  (gpl-2)", 0},
    {"explzh_723/h2_lh5.lzh", "", "10-01-01  5:00:00  (gpl-2)", 0},
    {"explzh_723/h2_subdir.lzh", "", "10-01-01  5:00:00  (hello.txt)", 0},
    {"lha213/lh0.lzh", "", "10-01-01  0:00:00  (gpl-2.gz)", 0},
    {"lha213/lh5.lzh", "", "10-01-01  0:00:00  (gpl-2)", 0},
    {"lha213/subdir.lzh", "", "10-01-01  0:00:00  (hello.txt)", 0},
    {"lha213/sfx.exe", "-s", "10-01-01  0:00:00  (gpl-2)", 0},
    {"lha_amiga_212/level0.lzh", "", "80-06-12 21:06:54  (hello.txt)", 0},
    {"lha_amiga_212/level1.lzh", "", "80-06-12 21:06:54  (hello.txt)", 0},
    {"lha_amiga_212/level2.lzh", "", "80-06-12 21:06:54  (hello.txt)", 0},
    {"lha_unix114i/h0_lh5.lzh", "", "10-01-01  0:00:00  (gpl-2)", 0},
    {"lha_unix114i/h1_lh5.lzh", "", "10-01-01  0:00:00  (gpl-2)", 0},
    {"lha_unix114i/h1_subdir.lzh", "", "10-01-01  0:00:00  (hello.txt)", 0},
    {"lha_unix114i/h2_lh5.lzh", "", "10-01-01  0:00:00  (gpl-2)", 0},
    {"lha_unix114i/h2_subdir.lzh", "", "10-01-01  0:00:00  (hello.txt)", 0},
    {"lharc113/lh0.lzh", "", "10-01-01  0:00:00  (gpl-2.gz)", 0},
    {"lharc113/lh1.lzh", "", "10-01-01  0:00:00  (gpl-2)", 0},
    {"lharc113/sfx.com", "-s", "10-01-01  0:00:00  (gpl-2)", 0},
    // The name holds a terminal escape; its time is that of a machine one
    // hour east of UTC.
    {"regression/badterm.lzh", "", "12-04-05 22:10:20  (?]2;maliciou)", 3600},
    // The member's data is cut short; its header is whole.
    {"regression/truncated.lzh", "", "10-01-01  0:00:00  (gpl-2)", 0},
};

std::string base_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string display_prefix(const std::string& name) {
  return name + std::string(name.size() < 13 ? 13 - name.size() : 0, ' ');
}

// "YY-MM-DD hh:mm:ss" read as UTC.
time_t stamp_time(const std::string& text) {
  struct tm tm = {};
  int yy = std::stoi(text.substr(0, 2));
  tm.tm_year = yy < 80 ? yy + 100 : yy;
  tm.tm_mon = std::stoi(text.substr(3, 2)) - 1;
  tm.tm_mday = std::stoi(text.substr(6, 2));
  tm.tm_hour = std::stoi(text.substr(9, 2));
  tm.tm_min = std::stoi(text.substr(12, 2));
  tm.tm_sec = std::stoi(text.substr(15, 2));
  return timegm(&tm);
}

// The newest modification time of the regular files below dir, or -1.
time_t newest_file(const std::string& dir) {
  time_t newest = -1;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return newest;
  while (struct dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = dir + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) continue;
    time_t t = S_ISDIR(st.st_mode) ? newest_file(path)
               : S_ISREG(st.st_mode) ? st.st_mtime
                                     : -1;
    if (t > newest) newest = t;
  }
  closedir(d);
  return newest;
}

// Debian's lhasa, under either of its names; empty when missing.
std::string find_reader() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    std::string lhasa = std::string(dir) + "/lhasa";
    if (access(lhasa.c_str(), X_OK) == 0) return lhasa;
  }
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    std::string lha = std::string(dir) + "/lha";
    if (access(lha.c_str(), X_OK) != 0) continue;
    // Only lhasa's own: another lha may read the archives by other rules.
    RunSpec job;
    job.program = lha;
    job.args = {"--version"};
    RunResult r = run_program(job);
    if ((r.out + r.err).find("Lhasa") != std::string::npos ||
        (r.out + r.err).find("lhasa") != std::string::npos)
      return lha;
  }
  return "";
}

TEST(RealArchives, NewestFileMemberAtEveryArchiver) {
  for (const Fixture& f : kFixtures) {
    ScratchDir dir;
    std::string name = base_name(f.path);
    copy_file(std::string(ZARN_FIXTURES) + "/" + f.path, dir.at(name));
    time_t before = file_mtime(dir.at(name));
    RunSpec job;
    job.cwd = dir.path;
    job.args = {"-v"};
    if (*f.flag) job.args.push_back(f.flag);
    job.args.push_back(name);
    RunResult r = run_program(job);
    std::string prefix = display_prefix(name);
    EXPECT_EQ(r.status, 0) << f.path;
    EXPECT_EQ(r.err, "") << f.path;
    EXPECT_EQ(r.out, prefix + f.stamp + "\n") << f.path;
    EXPECT_EQ(file_mtime(dir.at(name)), stamp_time(f.stamp)) << f.path;
    EXPECT_NE(file_mtime(dir.at(name)), before) << f.path;
  }
}

TEST(RealArchives, SelfExtractorsByScanningToo) {
  for (const Fixture& f : kFixtures) {
    if (!*f.flag) continue;
    ScratchDir dir;
    std::string name = base_name(f.path);
    copy_file(std::string(ZARN_FIXTURES) + "/" + f.path, dir.at(name));
    RunSpec job;
    job.cwd = dir.path;
    job.args = {"-v", "-S", name};
    EXPECT_NE(run_program(job).out.find(f.stamp), std::string::npos) << f.path;
    EXPECT_EQ(file_mtime(dir.at(name)), stamp_time(f.stamp)) << f.path;
    // Without either option the code in front hides the archive.
    job.args = {"-v", name};
    EXPECT_EQ(run_program(job).err, display_prefix(name) + "isn't LHA's archive file\n") << f.path;
  }
}

TEST(RealArchives, AgreeWithAnIndependentReader) {
  std::string reader = find_reader();
  if (reader.empty()) GTEST_SKIP() << "lhasa is not installed: no cross-check";
  int compared = 0;
  for (const Fixture& f : kFixtures) {
    ScratchDir dir;
    std::string name = base_name(f.path);
    copy_file(std::string(ZARN_FIXTURES) + "/" + f.path, dir.at(name));
    make_dir(dir.at("out"));
    RunSpec extract;
    extract.program = reader;
    extract.cwd = dir.at("out");
    extract.args = {"xq", dir.at(name)};
    // A member whose data is broken is not extracted with its time.
    if (run_program(extract).status != 0) continue;
    time_t theirs = newest_file(dir.at("out"));
    ASSERT_NE(theirs, -1) << f.path;

    RunSpec job;
    job.cwd = dir.path;
    job.args = {name};
    if (*f.flag) job.args.insert(job.args.begin(), f.flag);
    EXPECT_EQ(run_program(job).status, 0);
    EXPECT_EQ(file_mtime(dir.at(name)) - theirs, f.reader_offset) << f.path;
    ++compared;
  }
  EXPECT_GE(compared, 20);
}

}  // namespace

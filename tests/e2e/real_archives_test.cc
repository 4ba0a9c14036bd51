// Archives made by other archivers, each stamped with its newest file
// member's time, and checked against an independent reader (Debian's
// lhasa, which the tests need).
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
  // For an archive cut short, the whole one it was cut from: the reader
  // sets no time on a member it cannot extract.
  const char* cut_from = nullptr;
};

const Fixture kFixtures[] = {
    {"explzh_723/h0_lh5.lzh", "", "10-01-01  1:00:00  (gpl-2)"},
    {"explzh_723/h1_lh5.lzh", "", "10-01-01  1:00:00  (gpl-2)"},
    {"explzh_723/h2_lh5.lzh", "", "10-01-01  5:00:00  (gpl-2)"},
    {"explzh_723/h2_subdir.lzh", "", "10-01-01  5:00:00  (hello.txt)"},
    {"lha213/lh0.lzh", "", "10-01-01  0:00:00  (gpl-2.gz)"},
    {"lha213/lh5.lzh", "", "10-01-01  0:00:00  (gpl-2)"},
    {"lha213/subdir.lzh", "", "10-01-01  0:00:00  (hello.txt)"},
    {"lha213/sfx.exe", "-s", "10-01-01  0:00:00  (gpl-2)"},
    {"lha_amiga_212/level0.lzh", "", "80-06-12 21:06:54  (hello.txt)"},
    {"lha_amiga_212/level1.lzh", "", "80-06-12 21:06:54  (hello.txt)"},
    {"lha_amiga_212/level2.lzh", "", "80-06-12 21:06:54  (hello.txt)"},
    // Level 3.
    {"lha_os2_208/h3_lh5.lzh", "", "11-12-03 21:29:06  (gpl-2)"},
    // Made six hours west of UTC: the local fields say midnight, the stored
    // moments 06:00 UTC.  The level-2 size word is two bytes short.
    {"lha_osk_201/h0_lh5.lzh", "", "10-01-01  6:00:00  (gpl-2)"},
    {"lha_osk_201/h2_lh5.lzh", "", "10-01-01  6:00:00  (gpl-2)"},
    {"lha_unix114i/h0_lh5.lzh", "", "10-01-01  0:00:00  (gpl-2)"},
    {"lha_unix114i/h1_lh5.lzh", "", "10-01-01  0:00:00  (gpl-2)"},
    {"lha_unix114i/h1_subdir.lzh", "", "10-01-01  0:00:00  (hello.txt)"},
    {"lha_unix114i/h2_lh5.lzh", "", "10-01-01  0:00:00  (gpl-2)"},
    {"lha_unix114i/h2_subdir.lzh", "", "10-01-01  0:00:00  (hello.txt)"},
    {"lharc113/lh0.lzh", "", "10-01-01  0:00:00  (gpl-2.gz)"},
    {"lharc113/lh1.lzh", "", "10-01-01  0:00:00  (gpl-2)"},
    {"lharc113/sfx.com", "-s", "10-01-01  0:00:00  (gpl-2)"},
    // The name holds a terminal escape; the local fields are those of a
    // machine one hour east of UTC, the stored moment an hour earlier.
    {"regression/badterm.lzh", "", "12-04-05 21:10:20  (?]2;malicious?" "?)"},
    // The member's data is cut short; its header is whole.
    {"regression/truncated.lzh", "", "10-01-01  0:00:00  (gpl-2)", "lha213/lh5.lzh"},
};

std::string base_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string display_prefix(const std::string& name) {
  return name + std::string(name.size() < 13 ? 13 - name.size() : 1, ' ');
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

// In a zone far from the makers' too, where local fields and stored
// moments part.
TEST(RealArchives, AgreeWithAnIndependentReader) {
  std::string reader = find_reader();
  ASSERT_FALSE(reader.empty()) << "the cross-check needs Debian's lhasa (apt-get install lhasa)";
  for (const char* zone : {"UTC", "JST-9"}) {
    for (const Fixture& f : kFixtures) {
      ScratchDir dir;
      std::string name = base_name(f.path);
      copy_file(std::string(ZARN_FIXTURES) + "/" + f.path, dir.at(name));
      make_dir(dir.at("out"));
      RunSpec extract;
      extract.program = reader;
      extract.cwd = dir.at("out");
      extract.args = {"xq", std::string(ZARN_FIXTURES) + "/" + (f.cut_from ? f.cut_from : f.path)};
      set_env(&extract, "TZ", zone);
      ASSERT_EQ(run_program(extract).status, 0) << f.path;
      time_t theirs = newest_file(dir.at("out"));
      ASSERT_NE(theirs, -1) << f.path;

      RunSpec job;
      job.cwd = dir.path;
      job.args = {name};
      if (*f.flag) job.args.insert(job.args.begin(), f.flag);
      set_env(&job, "TZ", zone);
      EXPECT_EQ(run_program(job).status, 0);
      EXPECT_EQ(file_mtime(dir.at(name)), theirs) << f.path << " in " << zone;
    }
  }
}

}  // namespace

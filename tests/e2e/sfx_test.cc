// -s and -S: archives behind the code of a self-extractor.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/lha_writer.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

// Two members, the newest first, so that a scan that misses the first
// header names the wrong one.
std::string members() {
  LhaMember a, b;
  a.name = "first.txt";
  a.method = "-lh5-";
  a.time = dos_stamp(1996, 6, 6, 6, 6, 6);
  a.data = "packed data";
  b.name = "second.txt";
  b.level = 1;
  b.time = dos_stamp(1993, 3, 3, 3, 3, 4);
  b.data = "more";
  return lha_archive({a, b});
}

const char kFound[] = "x.exe        96-06-06  6:06:06  (first.txt)\n";
const char kNoArchive[] = "x.exe        isn't LHA's archive file\n";
const char kNoMember[] = "x.exe        doesn't include MATCHFILEs\n";

struct Outcome {
  std::string out, err;
  bool changed;
};

Outcome run(const std::string& bytes, const std::string& flag) {
  ScratchDir dir;
  std::string path = dir.at("x.exe");
  write_file(path, bytes);
  set_file_times(path, 1000000000, 1000000000);
  RunSpec job;
  job.cwd = dir.path;
  job.args = {"-v"};
  if (!flag.empty()) job.args.push_back(flag);
  job.args.push_back("x.exe");
  RunResult r = run_program(job);
  EXPECT_EQ(r.status, 0);
  return {r.out, r.err, file_mtime(path) != 1000000000};
}

void expect_found(const std::string& bytes, const std::string& flag, const std::string& what) {
  Outcome o = run(bytes, flag);
  EXPECT_EQ(o.out, kFound) << what << " " << flag;
  EXPECT_EQ(o.err, "") << what << " " << flag;
  EXPECT_TRUE(o.changed) << what << " " << flag;
}

void expect_not(const std::string& bytes, const std::string& flag, const char* err,
                const std::string& what) {
  Outcome o = run(bytes, flag);
  EXPECT_EQ(o.out, "") << what << " " << flag;
  EXPECT_EQ(o.err, err) << what << " " << flag;
  EXPECT_FALSE(o.changed) << what << " " << flag;
}

TEST(SelfExtractor, BySignature) {
  const std::string w("\xA0\x01", 2);  // 0x01A0 at offset 2
  std::string at128 = put(code(128), 128, members());
  expect_found(at128, "-s", "method id at 130");
  expect_found(at128, "-S", "method id at 130");
  expect_not(at128, "", kNoArchive, "method id at 130");

  std::string lha = put(put(put(code(149), 2, w), 36, "LHA's SFX"), 1952, members());
  expect_found(lha, "-s", "LHA's SFX at 36");
  expect_not(lha, "", kNoArchive, "LHA's SFX at 36");
  std::string lharc = put(put(put(code(149), 2, w), 37, "LHarc's SFX"), 1953, members());
  expect_found(lharc, "-s", "LHarc's SFX at 37");
  // One byte off the computed place: the walk finds no member.
  expect_not(put(put(put(code(149), 2, w), 37, "LHarc's SFX"), 1952, members()), "-s",
             kNoMember, "LHarc's SFX at 37, header at 1952");

  // LHarc's SFX at 6: the scan begins at 149, so a header at 147 is found;
  // one at 146 is not, and the scan goes on to the second member.
  std::string scan = put(code(149), 6, "LHarc's SFX");
  expect_found(put(scan, 147, members()), "-s", "LHarc's SFX at 6, header at 147");
  EXPECT_EQ(run(put(scan, 146, members()), "-s").out,
            "x.exe        93-03-03  3:03:04  (second.txt)\n");

  // A file shorter than 149 bytes is none, even with a method id in it.
  expect_not(put(code(20), 20, members()).substr(0, 148), "-s", kNoArchive, "148 bytes");
  expect_not(code(200), "-s", kNoArchive, "no signature");
}

TEST(SelfExtractor, SignaturesInTheirOrder) {
  // Every test a file passes leads to a place of its own; only the winner's
  // place holds the members.  "LHA's SFX" at 36 and "LHarc's SFX" at 37
  // overlap and cannot stand together.
  std::string base = put(put(code(149), 2, std::string("\xA0\x01", 2)), 6, "LHarc's SFX");
  std::string decoy = std::string(2, '\0') + "-lh5-" + code(30);  // no member
  std::string scan = put(base, 600, decoy);
  expect_found(put(put(put(scan, 36, "LHA's SFX"), 1952, decoy), 128, members()), "-s",
               "method id at 130 first");
  expect_found(put(put(scan, 36, "LHA's SFX"), 1952, members()), "-s",
               "LHA's SFX at 36 before LHarc's SFX at 6");
  expect_found(put(put(scan, 37, "LHarc's SFX"), 1953, members()), "-s",
               "LHarc's SFX at 37 before the same at 6");
}

TEST(SelfExtractor, ByScanning) {
  expect_found(put(code(1), 1, members()), "-S", "header at 1");
  expect_not(put(code(1), 1, members()), "-s", kNoArchive, "header at 1");
  expect_found(members(), "-S", "plain archive");

  // The blocks begin at 3: a '-' at block byte 508 to 511 lies at 511 to
  // 514, and its method id runs into the next block.
  for (size_t dash = 510; dash <= 515; ++dash)
    expect_found(put(code(dash - 2), dash - 2, members()), "-S",
                 "'-' at " + std::to_string(dash));
  // A candidate that fails there leaves the next block where it was.
  for (size_t dash = 511; dash <= 514; ++dash)
    expect_found(put(put(code(dash), dash, "-lh"), 515, members()), "-S",
                 "failed candidate at " + std::to_string(dash));

  // A '-' with fewer than 20 bytes to the end of a short last block ends
  // the scan, even on a method id.
  expect_not(put(code(300), 300, "-lh5-") + code(14), "-S", kNoArchive, "19 bytes");
  Outcome o = run(put(code(300), 298, std::string(2, '\0') + "-lh5-") + code(15), "-S");
  EXPECT_EQ(o.err, kNoMember);  // 20 bytes: taken, but no member there
}

}  // namespace

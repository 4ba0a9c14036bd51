#include "archive/sfx.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/header.h"
#include "base/state.h"
#include "support/bytes.h"
#include "support/lha_writer.h"
#include "support/scratch_dir.h"

namespace {

// A member header that read_member takes, at level 0.
std::string header(const std::string& name = "in.sfx") {
  LhaMember m;
  m.name = name;
  m.method = "-lh5-";
  m.time = dos_stamp(1993, 3, 3, 3, 3, 4);
  m.data = "packed";
  return lha_member(m);
}

struct Answer {
  int result = -1;
  uint64_t pos = 0;
  std::string member;  // what read_member finds there, or "(none)"
};

Answer find(const std::string& bytes, uint16_t flags) {
  ScratchDir dir;
  write_file(dir.at("a.exe"), bytes);
  InFile f;
  Answer a;
  if (file_open(&f, dir.at("a.exe").c_str()) != 0) {
    ADD_FAILURE() << "open";
    return a;
  }
  opt_flags = flags;
  a.result = find_archive_start(&f);
  opt_flags = 0;
  a.pos = file_tell(&f);
  MemberHeader h;
  const char* base = a.result == 0 ? read_member(&f, &h) : nullptr;
  a.member = base ? base : "(none)";
  return a;
}

void expect_found(const std::string& bytes, uint16_t flags, uint64_t pos,
                  const std::string& what) {
  Answer a = find(bytes, flags);
  EXPECT_EQ(a.result, 0) << what;
  EXPECT_EQ(a.pos, pos) << what;
  EXPECT_EQ(a.member, "in.sfx") << what;
}

TEST(Sfx, Signatures) {
  std::string w = std::string("\xA0\x01", 2);  // 0x01A0 at offset 2
  std::string at128 = put(code(128), 128, header());
  std::string lha = put(put(put(code(149), 2, w), 36, "LHA's SFX"), 1952, header());
  std::string lharc = put(put(put(code(149), 2, w), 37, "LHarc's SFX"), 1953, header());
  std::string scanned = put(put(code(149), 6, "LHarc's SFX"), 400, header());

  expect_found(at128, OPT_SFX, 128, "method id at 130");
  EXPECT_EQ(find(at128, 0).result, -1);
  expect_found(lha, OPT_SFX, 1952, "LHA's SFX at 36");
  expect_found(lharc, OPT_SFX, 1953, "LHarc's SFX at 37");
  expect_found(scanned, OPT_SFX, 400, "LHarc's SFX at 6");

  // The computed offset is not checked: the walk finds no member there.
  Answer a = find(put(put(put(code(149), 2, w), 36, "LHA's SFX"), 1900, header()), OPT_SFX);
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.pos, 1952u);
  EXPECT_EQ(a.member, "(none)");
  // Past the end of the file.
  a = find(put(put(code(149), 2, std::string("\xFF\xFF", 2)), 37, "LHarc's SFX"), OPT_SFX);
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.pos, 0xFFFFu + 1537);
  EXPECT_EQ(a.member, "(none)");

  // Case counts in a signature; so does every byte of it.
  EXPECT_EQ(find(put(code(2000), 36, "LHA's sfx"), OPT_SFX).result, -1);
  EXPECT_EQ(find(put(code(2000), 6, "LHarc's SF"), OPT_SFX).result, -1);
  EXPECT_EQ(find(code(2000), OPT_SFX).result, -1);
}

TEST(Sfx, SignaturesInTheirOrder) {
  // Each file holds a header at the place of every test it passes, so the
  // test that wins shows in the position.  "LHA's SFX" at 36 and "LHarc's
  // SFX" at 37 overlap and cannot stand together.
  std::string base = put(code(149), 2, std::string("\xA0\x01", 2));
  std::string scan = put(put(base, 6, "LHarc's SFX"), 600, header("b"));

  std::string all = put(put(put(scan, 36, "LHA's SFX"), 128, header()), 1952, header("b"));
  expect_found(all, OPT_SFX, 128, "method id at 130 before LHA's SFX");
  std::string m130 = put(put(put(scan, 37, "LHarc's SFX"), 128, header()), 1953, header("b"));
  expect_found(m130, OPT_SFX, 128, "method id at 130 before LHarc's SFX at 37");
  expect_found(put(put(scan, 36, "LHA's SFX"), 1952, header()), OPT_SFX, 1952,
               "LHA's SFX at 36 before LHarc's SFX at 6");
  expect_found(put(put(scan, 37, "LHarc's SFX"), 1953, header()), OPT_SFX, 1953,
               "LHarc's SFX at 37 before the same at 6");
}

TEST(Sfx, SignatureScanStartsAt149) {
  std::string s = put(code(6), 6, "LHarc's SFX");
  // A header at 147 has its '-' at 149, the scan's first byte.
  expect_found(put(s, 147, header()), OPT_SFX, 147, "header at 147");
  Answer a = find(put(s, 146, header()), OPT_SFX);
  EXPECT_EQ(a.result, -1);
  // -S scans from 3 and finds it.
  expect_found(put(s, 146, header()), OPT_SFX_SCAN, 146, "-S");
}

TEST(Sfx, ShortFilesAreNoSelfExtractors) {
  // A method id that would pass at 130, but the head is one byte short.
  std::string s = put(code(128), 128, header()).substr(0, 148);
  EXPECT_EQ(find(s, OPT_SFX).result, -1);
  EXPECT_EQ(find(s.substr(0, 149 - 21), OPT_SFX).result, -1);
  EXPECT_EQ(find(put(code(50), 50, header()), OPT_SFX).result, -1);
  EXPECT_EQ(find("x", OPT_SFX).result, -1);
  EXPECT_EQ(find("x", OPT_SFX_SCAN).result, -1);
}

TEST(Sfx, ScanFromOffsetThree) {
  expect_found(put(code(1), 1, header()), OPT_SFX_SCAN, 1, "header at 1");
  expect_found(header(), OPT_SFX_SCAN, 0, "plain archive");
  // Many '-' that begin no method id are passed over one by one.
  std::string decoys;
  for (const char* d : {"-", "--", "-l", "-lh", "-lh5", "-lhd-", "-LH5-", "-lh5x", "-lz5-"})
    decoys += d + code(3);
  expect_found(put(put(code(3), 3, decoys), 3 + decoys.size() + 7, header()),
               OPT_SFX_SCAN, 3 + decoys.size() + 7, "after decoys");
}

TEST(Sfx, MethodIdAcrossABlockEnd) {
  // The scan's blocks begin at 3, 515, 1027, ...: a '-' at block byte j
  // lies at file offset 3 + j.
  for (size_t j = 507; j <= 512; ++j) {
    size_t dash = 3 + j;
    expect_found(put(code(dash - 2), dash - 2, header()), OPT_SFX_SCAN, dash - 2,
                 "'-' at block byte " + std::to_string(j));
  }
  // A failed candidate in a block's last four bytes: the next block
  // continues right behind the block, so a header whose '-' lies in the
  // bytes looked ahead at is still found.
  for (size_t j = 508; j <= 511; ++j) {
    for (size_t k : {2, 3, 4, 8}) {
      std::string s = put(code(3 + j), 3 + j, "-");
      size_t at = 515 + k - 2;
      expect_found(put(s, at, header()), OPT_SFX_SCAN, at,
                   "candidate at " + std::to_string(j) + ", '-' at second block byte " +
                       std::to_string(k));
    }
  }
  // The bytes a candidate misses are not there: the file ends with the
  // full block.
  std::string s = code(3 + 509) + "-lh";
  ASSERT_EQ(s.size(), 3u + 512);
  EXPECT_EQ(find(s, OPT_SFX_SCAN).result, -1);
}

TEST(Sfx, ShortLastBlock) {
  // A '-' with 19 bytes or fewer up to the end of a short last block ends
  // the scan, even when a method id follows it.
  std::string head = code(100) + "-lh5-";
  EXPECT_EQ(find(head + code(14), OPT_SFX_SCAN).result, -1);  // 19 bytes from '-'
  Answer a = find(head + code(15), OPT_SFX_SCAN);             // 20 bytes from '-'
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.pos, 98u);
  // The blocks count from offset 3: a file of 514 bytes is one short block.
  EXPECT_EQ(find(code(509) + "-lh5-", OPT_SFX_SCAN).result, -1);
  // The same in the second block.
  EXPECT_EQ(find(code(700) + "-lh5-" + code(14), OPT_SFX_SCAN).result, -1);
  // In a full last block the rule does not hold: a method id 5 bytes from
  // the end is taken, and read_member then finds no member.
  a = find(code(3 + 512 - 7) + std::string("\0\0-lh5-", 7), OPT_SFX_SCAN);
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.pos, 3u + 512 - 7);
  EXPECT_EQ(a.member, "(none)");
}

// The scan as the rule states it: 512-byte blocks read one after another,
// every '-' tested in turn.  scan_for_header must answer exactly so.
int scan_in_blocks(InFile* f) {
  unsigned char block[512 + 4];
  for (;;) {
    size_t len = file_read(f, block, 512);
    if (len == 0) return -1;
    for (size_t i = 0; i < len; ++i) {
      if (block[i] != '-') continue;
      if (len < 512 && len - i <= 19) return -1;
      if (i >= 508) {
        size_t need = i - 507;
        size_t got = file_read(f, block + 512, need);
        if (got < need) return -1;
        file_seek_cur(f, -static_cast<int64_t>(got));
      }
      if (!is_lh_method(block + i)) continue;
      if (file_seek_cur(f, -static_cast<int64_t>(len - i + 2)) == 0) return 0;
    }
  }
}

TEST(Sfx, ScanAnswersAsTheBlockRule) {
  // The scan reads up to each multiple of 128 KiB in the file; the blocks
  // of the rule count from the start, so a block may straddle a read's
  // end.
  const size_t kChunk = 128 * 1024;
  ScratchDir dir;
  const std::string path = dir.at("f");
  for (uint64_t start : {0, 1, 3, 149}) {
    std::vector<size_t> ends;
    for (size_t blocks : {0, 1, 2})
      for (size_t t : {0, 1, 4, 5, 19, 20, 21, 300}) ends.push_back(start + blocks * 512 + t);
    for (size_t past : {0, 1, 5, 20}) ends.push_back(kChunk + past);
    for (size_t end : ends) {
      // Where a '-' meets a rule: before offset 2, near the end, at the
      // last block ends, and at the ends of the large reads.
      std::vector<size_t> dashes = {0, 1, 2, 3};
      for (size_t back : {21, 20, 19, 18, 6, 5, 4, 1})
        if (end >= back) dashes.push_back(end - back);
      for (size_t edge = start + 512; edge <= end; edge += 512)
        if (edge + 1024 > end)
          for (size_t d : {5, 4, 3, 1, 0}) dashes.push_back(edge - d);
      for (size_t edge = kChunk; edge < end + 20; edge += kChunk)
        for (size_t back : {21, 20, 19, 18, 1}) dashes.push_back(edge - back);
      for (size_t dash : dashes) {
        if (dash >= end) continue;
        // The method id alone, and behind a '-' that begins none.
        for (size_t decoy : {0, 3}) {
          std::string bytes = code(end);
          if (decoy > 0 && dash >= decoy) bytes[dash - decoy] = '-';
          std::memcpy(bytes.data() + dash, "-lh5-", std::min<size_t>(5, end - dash));
          write_file(path, bytes);
          InFile fast, plain;
          ASSERT_EQ(file_open(&fast, path.c_str()), 0);
          ASSERT_EQ(file_open(&plain, path.c_str()), 0);
          file_seek_set(&fast, start);
          file_seek_set(&plain, start);
          int want = scan_in_blocks(&plain);
          std::string what = "start " + std::to_string(start) + ", end " + std::to_string(end) +
                             ", '-' at " + std::to_string(dash) + ", decoy " + std::to_string(decoy);
          ASSERT_EQ(scan_for_header(&fast), want) << what;
          if (want == 0) {
            ASSERT_EQ(file_tell(&fast), file_tell(&plain)) << what;
          }
          // Made anew each time: cutting a file short to write it again
          // waits for the disk on some file systems.
          std::remove(path.c_str());
        }
      }
    }
  }
}
}  // namespace

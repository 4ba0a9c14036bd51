// Writes LHA archives for the tests: stored members of levels 0, 1 and 2
// with any extended headers, directory entries, and raw bytes around them.
#ifndef ZARN_TESTS_SUPPORT_LHA_WRITER_H_
#define ZARN_TESTS_SUPPORT_LHA_WRITER_H_

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

struct LhaMember {
  std::string name;              // path as stored ('\' or '/' inside)
  int level = 0;                 // header level 0, 1 or 2
  std::string method = "-lh0-";  // "-lhd-" for a directory entry
  uint32_t time = 0;             // levels 0 and 1: DOS date << 16 | time;
                                 // level 2: seconds since 1970 UTC
  std::string data;              // the member's stored bytes
  // Extended headers (levels 1 and 2), as type and data, written after the
  // name header (level 2) or after the basic header (level 1).
  std::vector<std::pair<uint8_t, std::string>> ext;
  // Level 2: write the name as a type-0x01 extended header (when non-empty).
  bool name_header = true;
};

// DOS date and time of local fields, packed as a DosTimestamp.
uint32_t dos_stamp(int year, int month, int day, int hour, int minute,
                   int second);

// A member stored with a short text of its own as its data.
LhaMember stored_member(const std::string& name, uint32_t time, int level = 0);

// Seconds since 1970 of a date and time in UTC.
time_t utc_seconds(int year, int month, int day, int hour = 0, int minute = 0,
                   int second = 0);

// One member: its header followed by its data.
std::string lha_member(const LhaMember& m);

// Every member in order, then the archive's closing 0 byte.
std::string lha_archive(const std::vector<LhaMember>& members);

#endif  // ZARN_TESTS_SUPPORT_LHA_WRITER_H_

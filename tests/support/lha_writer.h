// Writes LHA archives for the tests: stored members of levels 0 to 3 with
// any extended headers, directory entries, and raw bytes around them.
#ifndef ZARN_TESTS_SUPPORT_LHA_WRITER_H_
#define ZARN_TESTS_SUPPORT_LHA_WRITER_H_

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

struct LhaMember {
  std::string name;              // path as stored ('\' or '/' inside)
  int level = 0;                 // header level 0 to 3
  std::string method = "-lh0-";  // "-lhd-" for a directory entry
  uint32_t time = 0;             // levels 0 and 1: DOS date << 16 | time;
                                 // levels 2 and 3: seconds since 1970 UTC
  std::string data;              // the member's stored bytes
  // Levels 1 to 3: the maker's system.  A level-2 header of 'K' is written
  // as OS-9/68k's archiver writes it, its size word two bytes short.
  char os_id = 'U';
  // Extended headers (levels 1 to 3), as type and data, written after the
  // name header (levels 2 and 3) or after the basic header (level 1).
  std::vector<std::pair<uint8_t, std::string>> ext;
  // Levels 2 and 3: write the name as a type-0x01 extended header (when
  // non-empty).
  bool name_header = true;
  // Level 0: the bytes behind the CRC (an extended area).
  std::string area;
};

// DOS date and time of local fields, packed as a DosTimestamp.
uint32_t dos_stamp(int year, int month, int day, int hour, int minute,
                   int second);

// A member stored with a short text of its own as its data.
LhaMember stored_member(const std::string& name, uint32_t time, int level = 0);

// Seconds since 1970 of a date and time in UTC.
time_t utc_seconds(int year, int month, int day, int hour = 0, int minute = 0,
                   int second = 0);

// v as 4 little-endian bytes.
std::string le32_bytes(uint32_t v);

// The extended header of type 0x54 that holds a UTC moment.
std::pair<uint8_t, std::string> utc_header(uint32_t seconds);

// A level-0 extended area as Unix and OS-9 archivers write it: OS id, a 0
// byte, the UTC moment, then mode, user and group.
std::string unix_area(uint32_t seconds, char os_id = 'U');

// One member: its header followed by its data.
std::string lha_member(const LhaMember& m);

// Every member in order, then the archive's closing 0 byte.
std::string lha_archive(const std::vector<LhaMember>& members);

#endif  // ZARN_TESTS_SUPPORT_LHA_WRITER_H_

// Reading LHA member headers of levels 0 to 3.
#ifndef ZARN_ARCHIVE_HEADER_H_
#define ZARN_ARCHIVE_HEADER_H_

#include <cstdint>

#include "archive/dos_time.h"
#include "platform/platform.h"

// The 21-byte front that every member header begins with, as read, and
// the exact moment that some makers store besides their local fields.
struct MemberHeader {
  unsigned char bytes[21];
  bool has_utc = false;  // a UTC moment was found in the header
  uint32_t utc = 0;      // seconds since 1970 UTC
};

// Offsets into MemberHeader::bytes.
enum : int {
  MH_METHOD = 2,       // 5 bytes, "-lh5-" and the like
  MH_PACKED_SIZE = 7,  // 4 bytes
  MH_TIME = 15,        // 4 bytes: DOS time and date, or UTC seconds from level 2 up
  MH_LEVEL = 20,
};

// The current member's name as stored: at most 79 bytes and a NUL.
extern char member_name[80];

// True for the ten method ids "-lh0-" to "-lh9-".
bool is_lh_method(const unsigned char* p);

// True for a directory entry's method id, "-lhd-".
bool is_lhd_method(const unsigned char* p);

// The member's packed size, which the caller skips to reach the next header.
uint32_t packed_size(const MemberHeader* h);

// Reads the member header at the file's position into h and member_name.
// Answers the member's base name (inside member_name), or null for the end
// of the archive.  Afterwards the position is the end of the header (for
// level 1 the end of the basic header), so that skipping packed_size bytes
// reaches the next header.  A UTC moment in a type-0x54 extended header,
// or in a level-0 extended area of Unix or OS-9, is kept in h.  A
// directory entry is answered like a member; is_lhd_method on its method
// id tells the two apart.
const char* read_member(InFile* f, MemberHeader* h);

// The member's time: its UTC moment broken down into local time where it
// has one (always from level 2 up), else the stored local fields.
DosTimestamp member_time(const MemberHeader* h);

#endif  // ZARN_ARCHIVE_HEADER_H_

// Reading LHA member headers of levels 0, 1 and 2.
#ifndef ZARN_ARCHIVE_HEADER_H_
#define ZARN_ARCHIVE_HEADER_H_

#include <cstdint>

#include "archive/dos_time.h"
#include "platform/platform.h"

// The 21-byte front that every member header begins with, as read.
struct MemberHeader {
  unsigned char bytes[21];
};

// Offsets into MemberHeader::bytes.
enum : int {
  MH_METHOD = 2,       // 5 bytes, "-lh5-" and the like
  MH_PACKED_SIZE = 7,  // 4 bytes
  MH_TIME = 15,        // 4 bytes: DOS time and date, or UTC seconds at level 2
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
// reaches the next header.  A directory entry is answered like a member;
// is_lhd_method on its method id tells the two apart.
const char* read_member(InFile* f, MemberHeader* h);

// The member's time: stored local fields at levels 0 and 1; at level 2 the
// UTC time broken down into local time.
DosTimestamp member_time(const MemberHeader* h);

#endif  // ZARN_ARCHIVE_HEADER_H_

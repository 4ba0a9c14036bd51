#include "archive/header.h"

#include <cstring>

#include "archive/little_endian.h"

char member_name[80];

namespace {

// The header's bytes behind the 21-byte front.  A level-2 header may be
// 65535 bytes long, and real ones carry long extended headers, so the
// whole header is read; a level-1 header uses the front 512 bytes for the
// look-ahead over its extended headers.
constexpr size_t LOOKAHEAD = 512;
unsigned char header_rest[65536 - 21];

// member_name becomes the n bytes at p, up to a NUL among them, cut to 79.
void set_name(const unsigned char* p, size_t n) {
  size_t len = 0;
  while (len < n && len < sizeof member_name - 1 && p[len] != '\0') ++len;
  std::memcpy(member_name, p, len);
  member_name[len] = '\0';
}

const char* base_of_name() {
  return member_name + base_name_offset(member_name);
}

}  // namespace

bool is_lh_method(const unsigned char* p) {
  return p[0] == '-' && p[1] == 'l' && p[2] == 'h' && p[3] >= '0' &&
         p[3] <= '9' && p[4] == '-';
}

bool is_lhd_method(const unsigned char* p) {
  return std::memcmp(p, "-lhd-", 5) == 0;
}

uint32_t packed_size(const MemberHeader* h) { return le32(h->bytes + MH_PACKED_SIZE); }

// Every size is checked against the bytes actually read; a header whose
// sizes do not fit together ends the archive.
const char* read_member(InFile* f, MemberHeader* h) {
  if (file_read(f, h->bytes, sizeof h->bytes) < sizeof h->bytes) return nullptr;
  bool dir_entry = is_lhd_method(h->bytes + MH_METHOD);
  if (!is_lh_method(h->bytes + MH_METHOD) && !dir_entry) return nullptr;
  member_name[0] = '\0';
  int level = h->bytes[MH_LEVEL];
  if (level > 2) return nullptr;

  size_t size = level == 2 ? le16(h->bytes) : h->bytes[0] + 2u;
  size_t min_size = level == 2 ? 26 : 22;
  if (size < min_size) return nullptr;
  size_t rest_len = size - 21;
  if (file_read(f, header_rest, rest_len) < rest_len) return nullptr;
  // From here on rest[k] is the header's byte 21 + k.
  const unsigned char* rest = header_rest;

  size_t avail;  // bytes of the extended-header chain that were read
  size_t ext;    // where the chain begins in header_rest
  unsigned next;
  if (level < 2) {
    size_t n = rest[0];
    if (22 + n > size) return nullptr;
    set_name(rest + 1, n);
    if (level == 0) return base_of_name();
    if (27 + n > size) return nullptr;
    next = le16(rest + 4 + n);
    avail = 0;
    if (next != 0) {
      uint64_t basic_end = file_tell(f);
      avail = file_read(f, header_rest, LOOKAHEAD);
      file_seek_set(f, basic_end);
    }
    ext = 0;
  } else {
    next = le16(rest + 3);
    ext = 26 - 21;
    avail = rest_len;
  }

  // A size word from 0x8000 up is negative and ends the chain like 0.
  while (next > 0 && next < 0x8000) {
    if (next < 3) return nullptr;
    if (next > avail - ext) {
      // The chain leaves the bytes read.  A level-1 chain may simply be
      // longer than the look-ahead; one that leaves the file, or a level-2
      // one that leaves its header, is broken.
      if (level == 2 || avail < LOOKAHEAD) return nullptr;
      break;
    }
    if (header_rest[ext] == 0x01) set_name(header_rest + ext + 1, next - 3);
    ext += next;
    next = le16(header_rest + ext - 2);
  }

  // A level-2 directory entry names itself in a type-0x02 header only.
  if (member_name[0] == '\0' && !dir_entry) return nullptr;
  return base_of_name();
}

DosTimestamp member_time(const MemberHeader* h) {
  uint32_t stored = le32(h->bytes + MH_TIME);
  if (h->bytes[MH_LEVEL] != 2) return stored;

  LocalTime tm;
  if (local_time(static_cast<int32_t>(stored), &tm) != 0) return 0;
  uint32_t time_word = static_cast<uint32_t>(tm.second / 2 + tm.minute * 32 + tm.hour * 2048);
  uint32_t date_word =
      static_cast<uint32_t>(tm.day + tm.month * 32 + ((tm.year - 1980) & 127) * 512);
  return date_word << 16 | time_word;
}

#include "archive/header.h"

#include <cstring>

#include "archive/little_endian.h"

char member_name[80];

namespace {

// A level-3 header may be this long; a larger size is not believed.
constexpr size_t MAX_HEADER = size_t{1} << 20;

// The header's bytes behind the 21-byte front.  Level-2 and level-3 headers
// are read whole, since real ones carry long extended headers; a level-1
// header uses the front 512 bytes for the look-ahead over its extended
// headers, which lie behind it in the file.
constexpr size_t LOOKAHEAD = 512;
unsigned char header_rest[MAX_HEADER - 21];

// The header's byte at offset k (from 21 on) in header_rest.
const unsigned char* header_at(size_t k) { return header_rest + (k - 21); }

// Reads the header's bytes from offset `from` up to `to`; false when the
// file ends first.
bool read_header_bytes(InFile* f, size_t from, size_t to) {
  size_t n = to - from;
  return file_read(f, header_rest + (from - 21), n) == n;
}

// member_name becomes the n bytes at p, up to a NUL among them, cut to 79.
void set_name(const unsigned char* p, size_t n) {
  size_t len = 0;
  // A loop rather than memcpy, which compilers make a block move that is
  // slow for names this short.
  for (; len < n && len < sizeof member_name - 1 && p[len] != '\0'; ++len)
    member_name[len] = static_cast<char>(p[len]);
  member_name[len] = '\0';
}

void set_utc(MemberHeader* h, const unsigned char* p) {
  h->has_utc = true;
  h->utc = le32(p);
}

// Walks the chain of extended headers that begins at buf + at with the
// size `next`, inside the first avail bytes of buf.  Each one is a type
// byte, its data, and the size of the next one in `width` bytes (2, or 4
// at level 3); that size counts all three parts.  A chain that leaves the
// bytes read is broken, unless it may go on beyond them (`cut`).  Answers
// false for a broken chain.
bool walk_chain(const unsigned char* buf, size_t avail, size_t at, uint32_t next,
                size_t width, bool cut, MemberHeader* h) {
  // A 16-bit size from 0x8000 up is negative and ends the chain like 0.
  while (next > 0 && (width == 4 || next < 0x8000)) {
    if (next < 1 + width) return false;
    if (next > avail - at) return cut;
    const unsigned char* e = buf + at;
    size_t data_len = next - 1 - width;
    if (e[0] == 0x01) set_name(e + 1, data_len);
    if (e[0] == 0x54 && data_len >= 4) set_utc(h, e + 1);
    at += next;
    next = width == 2 ? le16(buf + at - 2) : le32(buf + at - 4);
  }
  return true;
}

bool read_level_0_or_1(InFile* f, MemberHeader* h) {
  size_t size = h->bytes[0] + 2u;
  if (size < 22 || !read_header_bytes(f, 21, size)) return false;
  size_t n = *header_at(21);
  if (22 + n > size) return false;
  set_name(header_at(22), n);

  if (h->bytes[MH_LEVEL] == 0) {
    // Unix and OS-9 archivers put an extended area behind the CRC: their
    // OS id, a 0 byte, and the UTC moment.
    const unsigned char* area = header_at(24 + n);
    if (size >= 30 + n && (area[0] == 'U' || area[0] == 'K') && area[1] == 0)
      set_utc(h, area + 2);
    return true;
  }

  if (27 + n > size) return false;
  uint32_t next = le16(header_at(25 + n));
  if (next == 0) return true;
  uint64_t basic_end = file_tell(f);
  size_t avail = file_read(f, header_rest, LOOKAHEAD);
  file_seek_set(f, basic_end);
  // A chain may simply be longer than the look-ahead; one that leaves the
  // file is broken.
  return walk_chain(header_rest, avail, 0, next, 2, avail == LOOKAHEAD, h);
}

bool read_level_2(InFile* f, MemberHeader* h) {
  size_t size = le16(h->bytes);
  if (size < 26 || !read_header_bytes(f, 21, size)) return false;
  // OS-9/68k's archiver counts the header without its size word.
  if (*header_at(23) == 'K') {
    if (!read_header_bytes(f, size, size + 2)) return false;
    size += 2;
  }
  return walk_chain(header_at(21), size - 21, 26 - 21, le16(header_at(24)), 2, false, h);
}

// The size word is 4, the word size of the level-3 chain; the header's
// size is a 32-bit count at offset 24.
bool read_level_3(InFile* f, MemberHeader* h) {
  if (le16(h->bytes) != 4 || !read_header_bytes(f, 21, 32)) return false;
  size_t size = le32(header_at(24));
  if (size < 32 || size > MAX_HEADER || !read_header_bytes(f, 32, size)) return false;
  return walk_chain(header_at(21), size - 21, 32 - 21, le32(header_at(28)), 4, false, h);
}

// A Shift JIS name may hold 0x5C as a second byte, which is no '\'.
const char* base_of_name() {
  return member_name + base_name_offset(member_name, stored_name_encoding(member_name));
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
  h->has_utc = false;
  if (file_read(f, h->bytes, sizeof h->bytes) < sizeof h->bytes) return nullptr;
  bool dir_entry = is_lhd_method(h->bytes + MH_METHOD);
  if (!is_lh_method(h->bytes + MH_METHOD) && !dir_entry) return nullptr;
  member_name[0] = '\0';
  int level = h->bytes[MH_LEVEL];
  bool whole = level < 2    ? read_level_0_or_1(f, h)
               : level == 2 ? read_level_2(f, h)
               : level == 3 ? read_level_3(f, h)
                            : false;
  if (!whole) return nullptr;
  // Only a level-0 name may be empty.  A directory entry from level 2 up
  // names itself in a type-0x02 header only.
  if (level > 0 && member_name[0] == '\0' && !dir_entry) return nullptr;
  return base_of_name();
}

DosTimestamp member_time(const MemberHeader* h) {
  if (h->has_utc) return dos_time_of_moment(h->utc);
  if (h->bytes[MH_LEVEL] < 2) return le32(h->bytes + MH_TIME);
  return dos_time_of_moment(le32(h->bytes + MH_TIME));
}

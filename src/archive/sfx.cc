#include "archive/sfx.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "archive/header.h"
#include "archive/little_endian.h"
#include "archive/pair_search.h"
#include "base/state.h"

namespace {

constexpr size_t HEAD_SIZE = 149;
constexpr size_t BLOCK = 512;

// Known self-extractors by their signatures, tested in this order behind
// a method id at offset 130.
int find_by_signature(InFile* f) {
  unsigned char head[HEAD_SIZE];
  if (file_read(f, head, sizeof head) < sizeof head) return -1;
  if (is_lh_method(head + 130)) {
    file_seek_cur(f, 128 - static_cast<int64_t>(HEAD_SIZE));
    return 0;
  }
  uint64_t w = le16(head + 2);
  if (std::memcmp(head + 36, "LHA's SFX", 9) == 0) {
    file_seek_set(f, w + 1536);
    return 0;
  }
  if (std::memcmp(head + 37, "LHarc's SFX", 11) == 0) {
    file_seek_set(f, w + 1537);
    return 0;
  }
  if (std::memcmp(head + 6, "LHarc's SFX", 11) == 0) return scan_for_header(f);
  return -1;
}

}  // namespace

int find_archive_start(InFile* f) {
  unsigned char head[21];
  size_t got = file_read(f, head, sizeof head);
  if (got == 0) return -1;
  file_seek_set(f, 0);
  if (got >= 7 && (is_lh_method(head + MH_METHOD) || is_lhd_method(head + MH_METHOD)))
    return 0;
  if (opt_flags & OPT_SFX) return find_by_signature(f);
  if (opt_flags & OPT_SFX_SCAN) {
    // Offset 0 was tested already.
    file_seek_set(f, 3);
    return scan_for_header(f);
  }
  return -1;
}

namespace {

// The answers are those of a walk in 512-byte blocks from the scan's
// start: a method id may run up to 4 bytes past a full block, and in a
// short last block a '-' with 19 bytes or fewer up to the end of the file
// ends the scan.  Both come down to a bound: the first '-' at or behind it
// ends the scan, and every '-' before it has its five bytes in the file.
// The bound follows from the end of the file alone, so the file can be
// read in large blocks and searched for the method id's first two bytes
// at the processor's speed.
uint64_t scan_bound(uint64_t start, uint64_t end) {
  uint64_t bound = end > 4 ? end - 4 : 0;
  uint64_t tail = (end - start) % BLOCK;
  if (tail != 0) {
    uint64_t last_block = end - tail;
    uint64_t near_end = end > 19 ? end - 19 : 0;
    bound = std::min(bound, std::max(last_block, near_end));
  }
  return bound;
}

}  // namespace

int scan_for_header(InFile* f) {
  // Before the end is known, a '-' can be decided only with 19 bytes
  // behind it in hand; they are kept in front of the next block.
  constexpr size_t KEEP = 19;
  constexpr size_t FRONT = 64;
  constexpr size_t CHUNK = 128 * 1024;
  alignas(64) static unsigned char area[FRONT + CHUNK];
  unsigned char* const data = area + FRONT;  // where each read lands
  const uint64_t start = file_tell(f);
  uint64_t pos = start;  // the file offset of data[0]
  size_t kept = 0;       // bytes kept in front of data
  for (;;) {
    // After the first, every read begins at a multiple of CHUNK, so that
    // it covers whole pages of the file.
    size_t want = CHUNK - static_cast<size_t>(pos % CHUNK);
    size_t got = file_read(f, data, want);
    unsigned char* block = data - kept;
    uint64_t base = pos - kept;  // the file offset of block[0]
    size_t have = kept + got;
    pos += got;
    bool at_end = got < want;
    size_t limit;
    if (at_end) {
      uint64_t bound = scan_bound(start, pos);
      limit = bound > base ? static_cast<size_t>(bound - base) : 0;
    } else {
      limit = have > KEEP ? have - KEEP : 0;
    }
    // Every accepted method id begins with "-l".
    size_t i = 0;
    while ((i += find_pair(block + i, limit - i, '-', 'l')) < limit) {
      // The header begins two bytes before the '-', so none begins before
      // offset 0.
      if (is_lh_method(block + i) && base + i >= 2) {
        file_seek_set(f, base + i - 2);
        return 0;
      }
      ++i;
    }
    if (at_end) return -1;
    kept = have - limit;
    std::memmove(data - kept, block + limit, kept);
  }
}

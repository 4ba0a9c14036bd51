#include "archive/sfx.h"

#include <cstdint>
#include <cstring>

#include "archive/header.h"
#include "archive/little_endian.h"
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

// The answers are those of 512-byte blocks; the file's own buffer makes
// the small reads cheap.
int scan_for_header(InFile* f) {
  unsigned char block[BLOCK + 4];  // 4 more for a method id across the end
  for (;;) {
    size_t len = file_read(f, block, BLOCK);
    if (len == 0) return -1;
    for (size_t i = 0; i < len; ++i) {
      if (block[i] != '-') continue;
      // Too close to the end of the file to hold a header.
      if (len < BLOCK && len - i <= 19) return -1;
      if (i >= BLOCK - 4) {
        size_t need = i - (BLOCK - 5);
        size_t got = file_read(f, block + BLOCK, need);
        if (got < need) return -1;
        file_seek_cur(f, -static_cast<int64_t>(got));
      }
      if (!is_lh_method(block + i)) continue;
      // Back to two bytes before the '-'; a scan started before offset 2
      // cannot find a header there.
      if (file_seek_cur(f, -static_cast<int64_t>(len - i + 2)) == 0) return 0;
    }
  }
}

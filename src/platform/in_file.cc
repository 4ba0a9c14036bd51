#include "platform/in_file.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t PAGE = 4096;

// How much a refill at the position asks for.  A file that fits is read
// whole; where the position follows closely on the buffer, headers lie
// close together and a whole buffer serves many of them; behind a long
// skip over member data, a page holds the next header.
size_t refill_size(const InFile* f) {
  uint64_t buf_end = f->buf_start + f->buf_len;
  bool close_by = f->buf_len > 0 && f->pos >= buf_end && f->pos - buf_end < PAGE;
  uint64_t want = f->size <= sizeof f->buf || close_by ? sizeof f->buf : PAGE;
  uint64_t left = f->size - f->pos;
  return static_cast<size_t>(left < want ? left : want);
}

}  // namespace

InFile::~InFile() { file_close(this); }

void file_opened(InFile* f, intptr_t handle, uint64_t size) {
  f->handle = handle;
  f->size = size;
  f->pos = 0;
  f->buf_start = 0;
  f->buf_len = 0;
}

size_t file_read(InFile* f, void* dst, size_t n) {
  unsigned char* out = static_cast<unsigned char*>(dst);
  // Most reads of a walk lie inside the buffer.
  if (f->pos >= f->buf_start && f->pos - f->buf_start <= f->buf_len &&
      n <= f->buf_len - (f->pos - f->buf_start)) {
    std::memcpy(out, f->buf + (f->pos - f->buf_start), n);
    f->pos += n;
    return n;
  }
  size_t done = 0;
  while (done < n && f->handle >= 0) {
    if (f->pos >= f->buf_start && f->pos < f->buf_start + f->buf_len) {
      size_t off = static_cast<size_t>(f->pos - f->buf_start);
      size_t take = std::min(n - done, f->buf_len - off);
      std::memcpy(out + done, f->buf + off, take);
      done += take;
      f->pos += take;
      continue;
    }
    if (f->pos >= f->size) break;
    uint64_t left = f->size - f->pos;
    if (n - done >= sizeof f->buf) {
      size_t want = static_cast<size_t>(std::min<uint64_t>(n - done, left));
      size_t got = read_at(f, out + done, want, f->pos);
      done += got;
      f->pos += got;
      if (got < want) break;
      continue;
    }
    size_t got = read_at(f, f->buf, refill_size(f), f->pos);
    if (got == 0) break;
    f->buf_start = f->pos;
    f->buf_len = got;
  }
  return done;
}

int file_seek_set(InFile* f, uint64_t off) {
  f->pos = off;
  return 0;
}

int file_seek_cur(InFile* f, int64_t delta) {
  if (delta < 0 && static_cast<uint64_t>(-(delta + 1)) + 1 > f->pos) return -1;
  f->pos += static_cast<uint64_t>(delta);
  return 0;
}

uint64_t file_tell(const InFile* f) { return f->pos; }

// Little-endian fields of archive headers.
#ifndef ZARN_ARCHIVE_LITTLE_ENDIAN_H_
#define ZARN_ARCHIVE_LITTLE_ENDIAN_H_

#include <cstdint>

// Assembles numbers byte by byte, so p needs no alignment and the host's byte order does not
// matter.
inline uint16_t le16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t le32(const unsigned char* p) {
  // Each byte is widened first: as int, 0x80 << 24 would overflow.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

#endif  // ZARN_ARCHIVE_LITTLE_ENDIAN_H_

/*
 * Builds LHA members as byte strings, header first and data behind it, and joins them into an
 * archive. lha_member lays out levels 0 and 1 in one branch and levels 2 and 3 in another; both
 * share the fixed fields from front_tail and the chain from ext_chain. Each header starts with two
 * placeholder bytes that are filled in last, once the header's length is known. Fields that cannot
 * hold their value throw std::invalid_argument where that is checked.
 */
#include "support/lha_writer.h"

#include <stdexcept>

namespace {

void put16(std::string* s, uint32_t v) {
  s->push_back(static_cast<char>(v & 0xFF));
  s->push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string* s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// Extended headers in the file's chain form: type, data, next size in
// width bytes (2, or 4 at level 3).  The first size is written by the
// caller in front of the chain.
std::string ext_chain(const std::vector<std::pair<uint8_t, std::string>>& ext,
                      size_t width, uint32_t* first_size) {
  // A header's size counts its type byte, its data and the next-size field that closes it: 4 bytes
  // of data at width 2 give 4 + 1 + 2 = 7.
  auto size_of = [&](size_t i) { return static_cast<uint32_t>(ext[i].second.size() + 1 + width); };
  std::string chain;
  *first_size = ext.empty() ? 0 : size_of(0);
  for (size_t i = 0; i < ext.size(); ++i) {
    chain.push_back(static_cast<char>(ext[i].first));
    chain += ext[i].second;
    // Each header carries the size of the one behind it; the last carries 0, which ends the chain.
    uint32_t next = i + 1 < ext.size() ? size_of(i + 1) : 0;
    if (width == 2) {
      put16(&chain, next);
    } else {
      put32(&chain, next);
    }
  }
  return chain;
}

// CRC-16 of the member data (polynomial 0xA001), so that other readers
// extract the test archives too.
uint32_t data_crc(const std::string& data) {
  uint32_t crc = 0;
  for (unsigned char c : data) {
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

unsigned char checksum(const std::string& h) {
  unsigned sum = 0;
  // Starts at 2 because the first two bytes are the size and this sum itself. The sum is kept
  // modulo 256.
  for (size_t i = 2; i < h.size(); ++i) sum += static_cast<unsigned char>(h[i]);
  return static_cast<unsigned char>(sum);
}

// Bytes 2-20, the same at every level.
std::string front_tail(const LhaMember& m, uint32_t packed) {
  // The fields behind the method have no offsets of their own, so an id of another length would
  // shift them all.
  if (m.method.size() != 5) throw std::invalid_argument("method id");
  std::string s = m.method;
  put32(&s, packed);
  put32(&s, static_cast<uint32_t>(m.data.size()));
  put32(&s, m.time);
  s.push_back(0x20);  // attribute
  s.push_back(static_cast<char>(m.level));
  return s;
}

}  // namespace

uint32_t dos_stamp(int year, int month, int day, int hour, int minute,
                   int second) {
  // Years count from 1980 and seconds are halved, so an odd second is lost. 2001-09-09 12:30:10
  // gives the date 21 << 9 | 9 << 5 | 9 = 0x2B29 and the time 12 << 11 | 30 << 5 | 5 = 0x63C5.
  uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  uint32_t time = static_cast<uint32_t>((hour << 11) | (minute << 5) | (second / 2));
  return date << 16 | time;
}

LhaMember stored_member(const std::string& name, uint32_t time, int level) {
  LhaMember m;
  m.name = name;
  m.level = level;
  m.time = time;
  m.data = "data of " + name;
  return m;
}

time_t utc_seconds(int year, int month, int day, int hour, int minute,
                   int second) {
  struct tm tm = {};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
#ifdef _WIN32
  return _mkgmtime(&tm);
#else
  return timegm(&tm);
#endif
}

std::string le32_bytes(uint32_t v) {
  std::string s;
  put32(&s, v);
  return s;
}

std::pair<uint8_t, std::string> utc_header(uint32_t seconds) {
  return {0x54, le32_bytes(seconds)};
}

std::string unix_area(uint32_t seconds, char os_id) {
  std::string s(1, os_id);
  s.push_back('\0');
  put32(&s, seconds);
  put16(&s, 0100644);  // mode
  put16(&s, 1000);     // user
  put16(&s, 1000);     // group
  return s;
}

std::string lha_member(const LhaMember& m) {
  std::string h;
  if (m.level == 0 || m.level == 1) {
    if (m.name.size() > 255) throw std::invalid_argument("name too long");
    uint32_t first = 0;
    std::string chain = ext_chain(m.ext, 2, &first);
    uint32_t packed = static_cast<uint32_t>(m.data.size());
    // At level 1 the packed size also covers the chain, which lies between the basic header and
    // the data: 10 bytes of data behind a 7-byte chain are stored as 17. The original size stays
    // 10.
    if (m.level == 1) packed += static_cast<uint32_t>(chain.size());
    h = std::string(2, '\0') + front_tail(m, packed);
    h.push_back(static_cast<char>(m.name.size()));
    h += m.name;
    put16(&h, data_crc(m.data));
    if (m.level == 0) h += m.area;
    if (m.level == 1) {
      h.push_back(m.os_id);
      put16(&h, first);
    }
    // The size is a single byte and leaves out the first two bytes. The level-1 chain is not part
    // of h, so neither this limit nor the checksum covers it.
    if (h.size() - 2 > 255) throw std::invalid_argument("header too long");
    h[0] = static_cast<char>(h.size() - 2);
    h[1] = static_cast<char>(checksum(h));
    return h + (m.level == 1 ? chain : std::string()) + m.data;
  }
  std::vector<std::pair<uint8_t, std::string>> ext;
  if (m.name_header && !m.name.empty()) ext.emplace_back(0x01, m.name);
  ext.insert(ext.end(), m.ext.begin(), m.ext.end());
  size_t width = m.level == 3 ? 4 : 2;
  uint32_t first = 0;
  std::string chain = ext_chain(ext, width, &first);
  h = std::string(2, '\0') + front_tail(m, static_cast<uint32_t>(m.data.size()));
  put16(&h, data_crc(m.data));
  h.push_back(m.os_id);
  if (m.level == 3) {
    // 32 is what stands before the chain: 2 for the word size, 19 from front_tail, 2 of CRC, 1 OS
    // id, 4 for this size and 4 for the first header's size.
    size_t size = 32 + chain.size();
    put32(&h, static_cast<uint32_t>(size));
    put32(&h, first);
    h += chain;
    h[0] = 4;  // the word size
    return h + m.data;
  }
  put16(&h, first);
  h += chain;
  // The size word counts the whole header, itself included. With only the name "a.txt" that is 26
  // fixed bytes and a chain of 8, so 34, or 32 for 'K'.
  size_t size_word = h.size() - (m.os_id == 'K' ? 2 : 0);
  if (size_word > 0xFFFF) throw std::invalid_argument("header too long");
  h[0] = static_cast<char>(size_word & 0xFF);
  h[1] = static_cast<char>((size_word >> 8) & 0xFF);
  return h + m.data;
}

std::string lha_archive(const std::vector<LhaMember>& members) {
  std::string out;
  for (const LhaMember& m : members) out += lha_member(m);
  out.push_back('\0');
  return out;
}

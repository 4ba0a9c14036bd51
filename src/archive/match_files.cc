#include "archive/match_files.h"

#include <cstring>

#include "base/names.h"

PaddedName match_table[MAX_MATCHES];
int16_t match_count;

char* pad_name(char* buf) {
  size_t len = std::strlen(buf);
  char* dot = std::strchr(buf, '.');
  // "." and ".." are names, not an empty base with an extension.
  if (std::strcmp(buf, ".") == 0 || std::strcmp(buf, "..") == 0) dot = nullptr;
  if (dot == nullptr) {
    if (len < 12) std::memset(buf + len, ' ', 12 - len);
  } else {
    size_t d = static_cast<size_t>(dot - buf);
    char ext[4];
    size_t ext_len = len - d < 4 ? len - d : 4;
    std::memcpy(ext, dot, ext_len);
    std::memset(buf + d, ' ', 12 - d);
    std::memcpy(buf + 8, ext, ext_len);
  }
  buf[12] = '\0';
  return buf;
}

int padded_match(const char* name, const char* pattern) {
  for (int i = 0; i < 8; ++i) {
    if (pattern[i] == '*') break;
    if (pattern[i] != '?' && pattern[i] != name[i]) return 0;
  }
  // Byte 8 is the dot or a leftover of a long name: never compared.
  for (int i = 9; i < 12; ++i) {
    if (pattern[i] == '*') return 1;
    if (pattern[i] != '?' && pattern[i] != name[i]) return 0;
  }
  return 1;
}

int matches_any(const char* name) {
  const char* base = name + base_name_offset(name);
  char work[13];
  std::strncpy(work, base, 12);
  work[12] = '\0';
  pad_name(work);
  for (int i = 0; i < match_count; ++i)
    if (padded_match(work, match_table[i].text)) return 1;
  return 0;
}

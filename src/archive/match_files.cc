#include "archive/match_files.h"

#include <cstring>

#include "base/names.h"

PaddedName match_table[MAX_MATCHES];
int16_t match_count;
PaddedName match_table_cp932[MAX_MATCHES];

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

void make_padded(const char* name, PaddedName* out) {
  char* buf = out->text;
  size_t len = std::strlen(name);
  if (len <= 12) {
    std::memcpy(buf, name, len + 1);
    pad_name(buf);
    return;
  }
  // A long name would lose its extension under the short rule
  // (verylongname.txt would have "ame"), so each field takes its own part.
  std::memset(buf, ' ', 12);
  buf[12] = '\0';
  const char* dot = std::strchr(name, '.');
  size_t base_len = dot != nullptr ? static_cast<size_t>(dot - name) : len;
  std::memcpy(buf, name, base_len < 8 ? base_len : 8);
  if (dot == nullptr) return;
  buf[8] = '.';
  size_t ext_len = std::strlen(dot + 1);
  std::memcpy(buf + 9, dot + 1, ext_len < 3 ? ext_len : 3);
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

int takes_every_name() {
  for (int i = 0; i < match_count; ++i)
    if (match_table[i].text[0] == '*' && match_table[i].text[9] == '*') return 1;
  return 0;
}

int matches_any(const char* name) {
  TextEncoding enc = stored_name_encoding(name);
  PaddedName work;
  make_padded(name + base_name_offset(name, enc), &work);
  // A Shift JIS name meets the Shift JIS forms of the patterns typed in
  // UTF-8; each field keeps the width of the stored bytes.
  bool cp932 = enc == TEXT_SHIFT_JIS && host_encoding == TEXT_UTF8;
  for (int i = 0; i < match_count; ++i) {
    if (padded_match(work.text, match_table[i].text)) return 1;
    if (cp932 && match_table_cp932[i].text[0] != '\0' &&
        padded_match(work.text, match_table_cp932[i].text))
      return 1;
  }
  return 0;
}

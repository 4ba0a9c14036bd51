// The fixed-width 8.3 form of MATCHFILE patterns and member names (short
// ones padded in place, long ones from their own parts), and matching in
// it, against the layout described field by field.
//
// Input: a member's path, a NUL, a pattern as -t would take it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/match_files.h"
#include "base/names.h"
#include "platform/platform.h"

namespace {

// Byte i of the padded form of a name of at most 12 bytes: without a
// first '.' (or for "." and ".."), the name then blanks; with one at d,
// the dot and up to three bytes behind it from byte 8 on, blanks from d
// up to byte 11 elsewhere, and the name's own bytes before d.
void reference_pad(const std::string& name, char out[13]) {
  size_t len = name.size();
  size_t d = name.find('.');
  if (name == "." || name == "..") d = std::string::npos;
  for (size_t i = 0; i < 12; ++i) {
    if (d == std::string::npos) {
      out[i] = i < len ? name[i] : ' ';
    } else {
      size_t ext_len = len - d < 4 ? len - d : 4;
      if (i >= 8 && i < 8 + ext_len)
        out[i] = name[d + i - 8];
      else
        out[i] = i >= d ? ' ' : name[i];
    }
  }
  out[12] = '\0';
}

// A longer name: the first 8 bytes before its first '.' and the first 3
// behind it, each field filled with blanks, the dot (or a blank) between.
void reference_long(const std::string& name, char out[13]) {
  size_t d = name.find('.');
  std::string base = name.substr(0, d).substr(0, 8);
  std::string ext = d == std::string::npos ? "" : name.substr(d + 1).substr(0, 3);
  std::snprintf(out, 13, "%-8s%c%-3s", base.c_str(), d == std::string::npos ? ' ' : '.',
                ext.c_str());
}

void reference_form(const std::string& name, char out[13]) {
  if (name.size() <= 12)
    reference_pad(name, out);
  else
    reference_long(name, out);
}

// One field: '*' takes the rest of it, '?' one byte, anything else itself.
bool field_matches(const char* name, const char* pattern, int from, int to) {
  for (int i = from; i < to; ++i) {
    if (pattern[i] == '*') return true;
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

bool reference_match(const char* name, const char* pattern) {
  return field_matches(name, pattern, 0, 8) && field_matches(name, pattern, 9, 12);
}

// pad_name on the first 12 bytes, make_padded on the whole name.
void check_forms(const std::string& name) {
  std::string short_name = name.substr(0, 12);
  char got[13] = {};
  std::memcpy(got, short_name.c_str(), short_name.size() + 1);
  pad_name(got);
  char want[13];
  reference_pad(short_name, want);
  if (std::memcmp(got, want, 13) != 0) std::abort();
  PaddedName whole;
  make_padded(name.c_str(), &whole);
  reference_form(name, want);
  if (std::memcmp(whole.text, want, 13) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t cut = input.find('\0');
  std::string path = input.substr(0, cut);
  std::string value;
  if (cut != std::string::npos) value = input.substr(cut + 1, input.find('\0', cut + 1) - cut - 1);

  // The pattern as -t stores it.
  std::vector<char> lowered_value(value.begin(), value.end());
  lowered_value.push_back('\0');
  lower_slash(lowered_value.data());
  check_forms(lowered_value.data());
  char pattern[13];
  reference_form(lowered_value.data(), pattern);
  if (pattern[0] == ' ') pattern[0] = '*';

  // The member name as the archive walk hands it over.
  std::vector<char> lowered(path.begin(), path.end());
  lowered.push_back('\0');
  lower_slash(lowered.data());
  std::string last = lowered.data() + base_name_offset(lowered.data());
  check_forms(last);
  char name[13];
  reference_form(last, name);

  int got = padded_match(name, pattern);
  if (got != (reference_match(name, pattern) ? 1 : 0)) std::abort();
  std::memcpy(match_table[0].text, pattern, 13);
  match_count = 1;
  if (matches_any(lowered.data()) != got) std::abort();
  return 0;
}

// Building test files byte by byte.
#ifndef ZARN_TESTS_SUPPORT_BYTES_H_
#define ZARN_TESTS_SUPPORT_BYTES_H_

#include <cstddef>
#include <string>

// size bytes of program code without a '-' among them.
inline std::string code(size_t size) { return std::string(size, 'x'); }

// s with bytes written over it at offset at, grown with code as needed.
inline std::string put(std::string s, size_t at, const std::string& bytes) {
  if (s.size() < at + bytes.size()) s.resize(at + bytes.size(), 'x');
  s.replace(at, bytes.size(), bytes);
  return s;
}

#endif  // ZARN_TESTS_SUPPORT_BYTES_H_

// Builds expected streams byte by byte from the record layouts, independently of nrbf::Writer, and
// compares a stream with them record by record.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace nrbf_test {

inline std::string u8(uint8_t v) { return std::string(1, static_cast<char>(v)); }

inline std::string i32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

inline std::string f32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return i32(static_cast<int32_t>(bits));
}

// LengthPrefixedString: the byte length in 7-bit groups, low group first, high bit = more follows.
inline std::string lps(const std::string& s) {
  std::string out;
  uint32_t n = static_cast<uint32_t>(s.size());
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    out += static_cast<char>(b);
  } while (n);
  return out + s;
}

// A stream as named records.
using Records = std::vector<std::pair<std::string, std::string>>;

inline std::string join(const Records& records) {
  std::string all;
  for (const auto& r : records) all += r.second;
  return all;
}

inline std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
    out += ' ';
  }
  return out;
}

// Fails naming the first record whose bytes differ, and shows both versions of it.
inline void expect_records(const std::string& actual, const Records& expected) {
  size_t at = 0;
  for (const auto& [name, bytes] : expected) {
    const std::string got = actual.substr(std::min(at, actual.size()), bytes.size());
    if (got != bytes) {
      ADD_FAILURE() << "record \"" << name << "\" at byte " << at << " differs\n  expected: " << hex(bytes)
                    << "\n  actual:   " << hex(got);
      return;
    }
    at += bytes.size();
  }
  EXPECT_EQ(actual.size(), at) << "the stream has " << actual.size() - at << " bytes more than expected";
}

}  // namespace nrbf_test

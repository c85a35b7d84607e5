/*
 * Turns the colours written in content into Color values, and channels into bytes. from_json takes
 * a hex string, decoded two digits at a time, or an array of three or four numbers checked one by
 * one, and throws ContentError for anything else.
 */
#include "engine/color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

float channel(const Json& v, const Json& whole) {
  if (!v.is_number()) throw ContentError("a colour channel is a number from 0 to 1, got " + whole.dump());
  float f = v.get<float>();
  if (f < 0 || f > 1) throw ContentError("a colour channel is a number from 0 to 1, got " + whole.dump());
  return f;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

Color Codec<Color>::from_json(const Json& j, const RefContext&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      bool ok = true;
      // A length of 7 or 9 gives three or four pairs, so both digits are always within the string,
      // and c[3] keeps its 1 when alpha is left out. "#ff8000" gives 255, 128 and 0, so 1, about
      // 0.502 and 0.
      for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = hex_digit(s[1 + i * 2]), lo = hex_digit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) ok = false;
        c[i] = float(hi * 16 + lo) / 255.0f;
      }
      if (ok) return {c[0], c[1], c[2], c[3]};
    }
    throw ContentError("a colour is \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got " + j.dump());
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4)
    throw ContentError("a colour is \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got " + j.dump());
  return {channel(j[0], j), channel(j[1], j), channel(j[2], j), j.size() > 3 ? channel(j[3], j) : 1.0f};
}

unsigned char color_byte(float channel) {
  return (unsigned char)std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
}

}  // namespace engine

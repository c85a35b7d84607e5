// A colour with alpha, each channel 0 to 1; content writes [r, g, b], [r, g, b, a] or "#rrggbb(aa)".
// Shared by sprites, widgets, particles and the camera's full-screen pass.
#pragma once

#include "engine/codec.h"

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr bool operator==(const Color&) const = default;
  static Color lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

template <>
struct Codec<Color> {
  static Json to_json(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static Color from_json(const Json& j, const RefContext& ctx);
};

// Component-wise product: a tint applied to a colour.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

// A channel (0 to 1) as a byte, rounded and clamped.
unsigned char color_byte(float channel);

}  // namespace engine

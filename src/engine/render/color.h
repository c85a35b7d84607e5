// Colours as rendering uses them. The Color type and its content form ([r, g, b], [r, g, b, a] from
// 0 to 1, or "#rrggbb[aa]") are shared with the particle effects.
#pragma once

#include "engine/particles/color.h"
#include "engine/render/named_enum.h"

namespace engine {

// Component-wise product: a tint applied to a colour.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

// A channel (0 to 1) as a byte, rounded and clamped.
unsigned char color_byte(float channel);

}  // namespace engine

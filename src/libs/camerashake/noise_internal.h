#pragma once

#include <cstdint>

namespace camerashake {

// Mixes a 32-bit value so that neighbouring inputs give unrelated outputs.
std::uint32_t hash32(std::uint32_t x);

// Small counter-based generator over `state`: the same seed gives the same draws on every platform,
// which the standard distributions do not promise. Returns the next raw 32-bit draw.
std::uint32_t next_random(std::uint32_t& state);
// The next draw in [0, 1).
float next_unit(std::uint32_t& state);

// One-dimensional gradient noise in [-1, 1]: smooth in `x`, zero at whole numbers, one random
// slope per whole number chosen by `seed`. One unit of `x` is one bump of the shake.
float gradient_noise(double x, std::uint32_t seed);

}  // namespace camerashake

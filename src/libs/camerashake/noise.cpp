#include <cmath>

#include "camerashake/noise_internal.h"

namespace camerashake {
namespace {

// The slope at lattice point `i`, uniform in [-1, 1].
float slope(std::int64_t i, std::uint32_t seed) {
  const auto lo = static_cast<std::uint32_t>(static_cast<std::uint64_t>(i));
  const auto hi = static_cast<std::uint32_t>(static_cast<std::uint64_t>(i) >> 32);
  const std::uint32_t h = hash32(lo ^ hash32(hi ^ hash32(seed)));
  return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

}  // namespace

std::uint32_t hash32(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

std::uint32_t next_random(std::uint32_t& state) {
  state += 0x9e3779b9U;
  return hash32(state);
}

float next_unit(std::uint32_t& state) {
  return static_cast<float>(next_random(state) >> 8) * (1.0f / 16777216.0f);
}

float gradient_noise(double x, std::uint32_t seed) {
  const double cell = std::floor(x);
  const auto i = static_cast<std::int64_t>(cell);
  const auto f = static_cast<float>(x - cell);
  const float a = slope(i, seed) * f;
  const float b = slope(i + 1, seed) * (f - 1.0f);
  // Quintic blend: the curve and its first two derivatives are continuous at the lattice points,
  // so the camera never jerks when the shake crosses one.
  const float s = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
  // With slopes in [-1, 1] the blend stays within [-0.5, 0.5]; doubling fills the unit range.
  return 2.0f * (a + s * (b - a));
}

}  // namespace camerashake

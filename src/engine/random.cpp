#include "engine/random.h"

namespace engine {
namespace {

// The PCG32 (XSH-RR) step: a 64-bit linear congruential state, its top bits permuted into 32.
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;

}  // namespace

void Random::seed(uint32_t s) {
  seed_ = s;
  state_ = 0;
  next();
  state_ += s;
  next();
  forced_.clear();
}

uint32_t Random::next() {
  uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = uint32_t(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

bool Random::take_forced(double& v) {
  if (forced_.empty()) return false;
  v = forced_.front();
  forced_.pop_front();
  return true;
}

int Random::range(int a, int b) {
  if (double v; take_forced(v)) return int(v);
  if (b <= a) return a;
  // Draws below `threshold` would favour the low values; drawing again keeps every value as likely.
  uint32_t span = uint32_t(int64_t(b) - int64_t(a));
  uint32_t threshold = uint32_t(-span) % span;
  uint32_t r = next();
  while (r < threshold) r = next();
  return int(int64_t(a) + int64_t(r % span));
}

float Random::value() {
  if (double v; take_forced(v)) return float(v);
  // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly; one rounded division, the same anywhere.
  uint32_t bits = next() >> 8;
  return float(bits) / float((1u << 24) - 1u);
}

float Random::range(float a, float b) {
  if (double v; take_forced(v)) return float(v);
  // The build turns off fused multiply-adds, so this rounds the same on every machine.
  return a + (b - a) * value();
}

}  // namespace engine

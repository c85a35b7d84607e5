#include "engine/random.h"

namespace engine {

int Random::range(int a, int b) {
  if (!forced_.empty()) {
    double v = forced_.front();
    forced_.pop_front();
    return int(v);
  }
  if (b <= a) return a;
  std::uniform_int_distribution<int> d(a, b - 1);
  return d(gen_);
}

float Random::value() {
  if (!forced_.empty()) {
    double v = forced_.front();
    forced_.pop_front();
    return float(v);
  }
  // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
  uint32_t bits = gen_() >> 8;
  return float(bits) / float((1u << 24) - 1u);
}

float Random::range(float a, float b) {
  if (!forced_.empty()) {
    double v = forced_.front();
    forced_.pop_front();
    return float(v);
  }
  return a + (b - a) * value();
}

}  // namespace engine

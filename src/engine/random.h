// The one seeded random generator of the game; tests seed it or force its next draws.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
 public:
  void seed(uint32_t s) {
    gen_.seed(s);
    forced_.clear();
  }
  // An integer in [a, b); an empty range (b <= a) gives a.
  int range(int a, int b);
  // A float in [a, b], both ends included.
  float range(float a, float b);
  // A float in [0, 1], both ends included.
  float value();
  // The next draws return these values as they are (an integer draw truncates), oldest first.
  void force(std::initializer_list<double> values) { forced_.insert(forced_.end(), values); }
  void force(double v) { forced_.push_back(v); }
  bool has_forced() const { return !forced_.empty(); }

 private:
  std::mt19937 gen_{12345u};
  std::deque<double> forced_;
};

}  // namespace engine

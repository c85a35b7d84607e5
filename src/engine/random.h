// The one seeded random generator of the game; tests seed it or force its next draws.
// Every draw is this file's own integer arithmetic (a PCG generator, ranges cut without bias), so a
// seed gives the same run whichever compiler and standard library built the game.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace engine {

class Random {
 public:
  Random() { seed(12345u); }
  void seed(uint32_t s);
  // 32 random bits: the generator's raw output.
  uint32_t next();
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
  // The seed last given (a recording keeps it), and the generator's position, which a state digest
  // takes so that a run drawing once more than another shows at once.
  uint32_t seeded_with() const { return seed_; }
  uint64_t position() const { return state_; }

 private:
  bool take_forced(double& v);
  uint64_t state_ = 0;
  uint32_t seed_ = 0;
  std::deque<double> forced_;
};

}  // namespace engine

// A number on screen that rolls towards its value instead of jumping to it, on unscaled time (the
// award and death screens stand over a stopped game). A roll of 0 seconds shows each value at once.
#pragma once

#include <cmath>
#include <string>

class NumberRoll {
 public:
  // Starts showing `from` and rolls to `to` over `seconds`.
  void Start(long long from, long long to, float seconds) {
    from_ = from;
    to_ = to;
    seconds_ = seconds;
    elapsed_ = 0;
  }
  // Rolls on from what is shown now to a new value.
  void To(long long to, float seconds) { Start(Shown(), to, seconds); }
  // Advances by `dt` seconds; true while the number shown changed.
  bool Advance(float dt) {
    if (Done()) return false;
    long long before = Shown();
    elapsed_ += dt;
    return Shown() != before || Done();
  }
  bool Done() const { return seconds_ <= 0 || elapsed_ >= seconds_; }
  long long Shown() const {
    if (Done()) return to_;
    // Eases out: quick at first, settling on the value.
    float t = elapsed_ / seconds_;
    float k = 1 - (1 - t) * (1 - t);
    return from_ + (long long)std::llround(double(to_ - from_) * k);
  }
  long long Target() const { return to_; }
  std::string Text() const { return std::to_string(Shown()); }

 private:
  long long from_ = 0, to_ = 0;
  float seconds_ = 0, elapsed_ = 0;
};

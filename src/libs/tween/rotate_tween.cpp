#include "tween/rotate_tween.h"

#include <cmath>

namespace tween {
namespace {

float eased(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      if (t < 0.5f) return 2.0f * t * t;
      return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
  }
  return t;
}

}  // namespace

float shortest_delta(float from_deg, float to_deg) {
  float d = std::fmod(to_deg - from_deg, 360.0f);
  if (d <= -180.0f) {
    d += 360.0f;
  } else if (d > 180.0f) {
    d -= 360.0f;
  }
  return d;
}

RotateTween::RotateTween(Euler from, Euler to, float duration, Ease ease)
    : from_(from),
      to_(to),
      delta_{shortest_delta(from.x, to.x), shortest_delta(from.y, to.y), shortest_delta(from.z, to.z)},
      // A NaN duration fails the comparison and finishes at once as well.
      duration_(duration > 0.0f ? duration : 0.0f),
      ease_(ease) {}

Euler RotateTween::advance(float dt) {
  if (dt > 0.0f) {
    elapsed_ += dt;
    if (elapsed_ > duration_) elapsed_ = duration_;
  }
  return value();
}

Euler RotateTween::value() const {
  // The end is returned as given rather than as from + delta, which may sit a full turn away or
  // carry rounding; callers compare against the target they asked for.
  if (finished()) return to_;
  const float k = eased(ease_, elapsed_ / duration_);
  return {from_.x + delta_.x * k, from_.y + delta_.y * k, from_.z + delta_.z * k};
}

bool RotateTween::finished() const { return elapsed_ >= duration_; }

float RotateTween::elapsed() const { return elapsed_; }

float RotateTween::duration() const { return duration_; }

}  // namespace tween

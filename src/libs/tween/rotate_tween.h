#pragma once

namespace tween {

// Local Euler angles in degrees about x, y and z.
struct Euler {
  float x = 0, y = 0, z = 0;
};

// How the tween's progress follows time: constant speed, slowing to a stop, or speeding up then slowing.
enum class Ease { Linear, OutQuad, InOutQuad };

// The signed turn in degrees, in (-180, 180], that takes `from_deg` to `to_deg` the short way round;
// a half turn always counts as +180 so both ends of a tween agree on the direction.
float shortest_delta(float from_deg, float to_deg);

// Turns local Euler angles from `from` to `to` over `duration` seconds, each axis the shortest way.
class RotateTween {
 public:
  // `duration` in seconds; zero or less finishes at once at `to`.
  RotateTween(Euler from, Euler to, float duration, Ease ease = Ease::OutQuad);

  // Adds `dt` seconds (negative counts as 0) and returns the angles now; exactly `to` once finished.
  Euler advance(float dt);
  // The angles at the time reached so far, in degrees.
  Euler value() const;
  // True once the whole duration has passed.
  bool finished() const;
  // Seconds advanced so far, never more than duration().
  float elapsed() const;
  // Length of the tween in seconds, 0 for one that finished at once.
  float duration() const;

 private:
  Euler from_;
  Euler to_;
  Euler delta_;
  float duration_;
  float elapsed_ = 0;
  Ease ease_;
};

}  // namespace tween

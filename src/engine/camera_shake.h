// The shake of a camera: a component on the camera's object whose offset the renderer adds to the
// camera's pose, so nothing that moves the camera (a follower, a tween) has to know about it.
#pragma once

#include "camerashake/shaker.h"
#include "engine/component.h"

namespace engine {

class CameraShake : public Component {
 public:
  float position_influence = 0.15f;  // world units of sway per unit of magnitude
  float rotation_influence = 1.0f;   // degrees of roll per unit of magnitude

  void on_create() override;
  void on_frame() override;

  // One shake: magnitude, roughness (bumps per second), fade-in and fade-out in seconds.
  void shake_once(float magnitude, float roughness, float fade_in, float fade_out);
  // The shake of the main camera (tagged "MainCamera"), added to it when missing; nothing without one.
  static void shake_main(float magnitude, float roughness, float fade_in, float fade_out);

  // What to add to the camera's pose this frame: position in world units, rotation in degrees.
  Vec3 position_offset() const { return position_; }
  Vec3 rotation_offset() const { return rotation_; }
  bool shaking() const { return shaker_.active(); }

 private:
  camerashake::Shaker shaker_;
  Vec3 position_{}, rotation_{};
};

}  // namespace engine

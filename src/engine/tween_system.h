// Rotation tweens of objects' local rotation, stepped on scaled game time with the frame.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "tween/rotate_tween.h"

namespace engine {

class GameObject;

class TweenSystem {
 public:
  // Turns the object's local rotation to the Euler angles (degrees) over `seconds`, each axis the
  // shortest way. A new turn of the same object replaces the one running.
  void rotate_local(GameObject& object, Vec3 target_euler, float seconds,
                    tween::Ease ease = tween::Ease::OutQuad);
  void kill(const GameObject& object);
  bool running(const GameObject& object) const;
  void advance(float dt);
  size_t count() const { return tweens_.size(); }

 private:
  struct Running {
    Ref<GameObject> object;
    tween::RotateTween tween;
  };
  std::vector<Running> tweens_;
};

}  // namespace engine

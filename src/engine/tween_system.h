// Rotation tweens of objects' local rotation, stepped on scaled game time with the frame.
#pragma once

#include <unordered_map>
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
  size_t count() const { return slots_.size(); }

 private:
  struct Running {
    Ref<GameObject> object;  // empty once replaced or killed: the slot goes at the next advance
    const GameObject* key;   // the object, to drop its place when it has gone
    tween::RotateTween tween;
  };
  // In the order they were started, so that objects turn in the same order each frame.
  std::vector<Running> tweens_;
  // Where each object's running turn is: a creature pressed against the lead animal turns to it
  // again every step, and finding its turn must not walk over every turn in the level.
  std::unordered_map<const GameObject*, size_t> slots_;
};

}  // namespace engine

/*
 * Keeps a list of running turns and on each advance writes the current angles into the objects'
 * local rotation. Starting a turn kills the object's old one first, so an object has at most one
 * entry.
 */
#include "engine/tween_system.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine {

void TweenSystem::rotate_local(GameObject& object, Vec3 target, float seconds, tween::Ease ease) {
  kill(object);
  Vec3 from = object.transform().local_euler();
  tween::RotateTween t({from.x, from.y, from.z}, {target.x, target.y, target.z}, seconds, ease);
  // A tween finished as soon as it is built never enters the list, so the target is written here
  // at once.
  if (t.finished()) {
    object.transform().set_local_euler(target);
    return;
  }
  tweens_.push_back({object.ref(), t});
}

void TweenSystem::kill(const GameObject& object) {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [&](const Running& r) { return r.object.get() == &object; }),
                tweens_.end());
}

bool TweenSystem::running(const GameObject& object) const {
  for (auto& r : tweens_)
    if (r.object.get() == &object) return true;
  return false;
}

void TweenSystem::advance(float dt) {
  for (auto& r : tweens_) {
    GameObject* o = r.object.get();
    if (!o) continue;
    tween::Euler e = r.tween.advance(dt);
    o->transform().set_local_euler({e.x, e.y, e.z});
  }
  // Erasing after the loop lets a tween that finishes in this step write its last angles first.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const Running& r) { return !r.object || r.tween.finished(); }),
                tweens_.end());
}

}  // namespace engine

/*
 * Steps the objects' running turns and writes the resulting angles to their transforms. The turns
 * sit in a vector in starting order, and a map holds each object's index into it. Replacing or
 * killing a turn only empties its entry, so other indices hold until advance compacts the vector
 * and renumbers them.
 */
#include "engine/tween_system.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine {

void TweenSystem::rotate_local(GameObject& object, Vec3 target, float seconds, tween::Ease ease) {
  // The turn running goes; the new one starts from where it had got to, last in the order.
  auto running = slots_.find(&object);
  if (running != slots_.end()) tweens_[running->second].object = {};
  Vec3 from = object.transform().local_euler();
  tween::RotateTween t({from.x, from.y, from.z}, {target.x, target.y, target.z}, seconds, ease);
  if (t.finished()) {
    if (running != slots_.end()) slots_.erase(running);
    object.transform().set_local_euler(target);
    return;
  }
  if (running != slots_.end())
    running->second = tweens_.size();
  else
    slots_.emplace(&object, tweens_.size());
  tweens_.push_back({object.ref(), &object, t});
}

void TweenSystem::kill(const GameObject& object) {
  auto it = slots_.find(&object);
  if (it == slots_.end()) return;
  tweens_[it->second].object = {};
  slots_.erase(it);
}

bool TweenSystem::running(const GameObject& object) const {
  auto it = slots_.find(&object);
  // The slot may outlast its object, and a new object can get the same address, so the reference
  // must match too.
  return it != slots_.end() && tweens_[it->second].object.get() == &object;
}

void TweenSystem::advance(float dt) {
  for (auto& r : tweens_) {
    GameObject* o = r.object.get();
    if (!o) continue;
    tween::Euler e = r.tween.advance(dt);
    o->transform().set_local_euler({e.x, e.y, e.z});
  }
  size_t kept = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Running& r = tweens_[i];
    GameObject* o = r.object.get();
    if (!o || r.tween.finished()) {
      // A replaced turn shares its key with the newer one: with A's turns at 0 (emptied) and 2,
      // dropping entry 0 must leave A's slot at 2.
      if (auto it = slots_.find(r.key); it != slots_.end() && it->second == i) slots_.erase(it);
      continue;
    }
    if (kept != i) {
      slots_[r.key] = kept;
      tweens_[kept] = std::move(r);
    }
    ++kept;
  }
  tweens_.erase(tweens_.begin() + long(kept), tweens_.end());
}

}  // namespace engine

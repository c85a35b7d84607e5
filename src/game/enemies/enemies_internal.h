// What the enemy components share: the lead animal, the game flow's gravity sign and level counter.
#pragma once

#include <cmath>

#include "engine/engine.h"
#include "game/core/MainManager.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"

namespace enemies_internal {

// The gravity sign of the game, +1 when no game flow runs (a bare test scene).
inline int TimeRunDic() { return MainManager::instance ? MainManager::instance->TimeRunDic : 1; }
// The run's level counter, 1 when no game flow runs.
inline int LV() { return MainManager::instance ? MainManager::instance->LV : 1; }
// Whether the upside-down mode is on.
inline bool Demon() { return MainManager::instance && MainManager::instance->demon; }

// The lead animal's object, or nullptr between runs.
inline engine::GameObject* LeadObject() {
  return PlayerManager::instance ? PlayerManager::instance->GetMainPlayer().get() : nullptr;
}
// The lead animal's statistics, or nullptr between runs.
inline Information* LeadInformation() {
  return PlayerManager::instance ? PlayerManager::instance->GetInformation() : nullptr;
}

// A component on the object or its nearest ancestor that has one.
template <class T>
T* InParents(const engine::GameObject& o) {
  return o.get_in_parent<T>();
}

// The rotation that points local +z along `d` with world +y up (a zero `d` gives none).
inline engine::Quat LookRotation(engine::Vec3 d) {
  constexpr float kDegrees = 57.29577951308232f;
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  if (flat == 0 && d.y == 0) return engine::Quat::identity();
  return engine::Quat::euler({std::atan2(-d.y, flat) * kDegrees, std::atan2(d.x, d.z) * kDegrees, 0});
}

}  // namespace enemies_internal

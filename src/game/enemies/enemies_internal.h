// What the enemy components share beyond the game's lookups: the run's level counter and mode, a
// look rotation.
#pragma once

#include <cmath>

#include "engine/engine.h"
#include "game/core/GameLookups.h"
#include "game/core/MainManager.h"

namespace enemies_internal {

using Game::LeadInformation;
using Game::LeadObject;
using Game::TimeRunDic;

// The run's level counter, 1 when no game flow runs.
inline int LV() { return MainManager::instance ? MainManager::instance->LV : 1; }
// Whether the upside-down mode is on.
inline bool Demon() { return MainManager::instance && MainManager::instance->demon; }

// The rotation that points local +z along `d` with world +y up (a zero `d` gives none).
inline engine::Quat LookRotation(engine::Vec3 d) {
  constexpr float kDegrees = 57.29577951308232f;
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  if (flat == 0 && d.y == 0) return engine::Quat::identity();
  return engine::Quat::euler({std::atan2(-d.y, flat) * kDegrees, std::atan2(d.x, d.z) * kDegrees, 0});
}

}  // namespace enemies_internal

// What the level's surfaces and triggers share: who the lead animal is and which way gravity points.
#pragma once

#include "engine/engine.h"
#include "game/core/MainManager.h"
#include "game/player/Controller.h"

namespace world_internal {

// The controller of the lead animal behind a collider tagged "MainPlayer"; nullptr for anything else.
inline Controller* LeadController(engine::GameObject& other) {
  if (other.tag() != "MainPlayer") return nullptr;
  return other.get_in_parent<Controller>();
}

// The gravity sign of the game, +1 when no game flow runs (a bare test scene).
inline int TimeRunDic() { return MainManager::instance ? MainManager::instance->TimeRunDic : 1; }

}  // namespace world_internal

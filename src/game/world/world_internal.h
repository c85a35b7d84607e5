// What the level's surfaces and triggers share: who the lead animal is (the gravity sign comes with
// game/core/GameLookups.h).
#pragma once

#include "engine/engine.h"
#include "game/core/GameLookups.h"
#include "game/player/Controller.h"

namespace world_internal {

// The controller of the lead animal behind a collider tagged "MainPlayer"; nullptr for anything else.
inline Controller* LeadController(engine::GameObject& other) {
  if (other.tag() != "MainPlayer") return nullptr;
  return other.get_in_parent<Controller>();
}

}  // namespace world_internal

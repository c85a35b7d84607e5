// The registry of the pickups dropped into the level.
#pragma once

#include "engine/engine.h"
#include "engine/math.h"
#include "game/core/ManagerBase.h"

class PropManager : public ManagerBase<PropManager> {
 public:
  // Spawns the prop of record Id of the "Prop" table at the given place and registers it.
  void MadeProp(int Id, engine::Vec3 position, engine::Quat rotation);
};

void RegisterPropManager(engine::Registry& registry);

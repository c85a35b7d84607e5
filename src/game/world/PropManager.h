// The registry of the pickups dropped into the level.
#pragma once

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class PropManager : public ManagerBase<PropManager> {
 public:
};

void RegisterPropManager(engine::Registry& registry);

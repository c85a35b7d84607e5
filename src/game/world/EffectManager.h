// The full-screen death effect: its flag.
#pragma once

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class EffectManager : public ManagerBase<EffectManager> {
 public:
  bool NeedEffect = false;  // the death effect is drawn while true
};

void RegisterEffectManager(engine::Registry& registry);

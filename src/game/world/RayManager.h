// The registry of the level's ray emitters.
#pragma once

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class RayManager : public ManagerBase<RayManager> {
 public:
  void on_start() override;

 private:
  void GameOver();
};

void RegisterRayManager(engine::Registry& registry);

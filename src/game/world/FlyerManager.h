// The registry of the level's free flyers.
#pragma once

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class FlyerManager : public ManagerBase<FlyerManager> {
 public:
  void on_start() override;

 private:
  void GameOver();
};

void RegisterFlyerManager(engine::Registry& registry);

// The registry of the level's free flyers, moved at their constant velocities every physics step.
#pragma once

#include <map>

#include "engine/engine.h"
#include "game/core/ManagerBase.h"
#include "game/world/Flyer.h"

class FlyerManager : public ManagerBase<FlyerManager> {
 public:
  std::map<int, engine::Ref<Flyer>> FlyerDic;  // by the Flyer component's instance id

  void on_start() override;
  void on_fixed_step() override;

  void AddFlyer(engine::Ref<Flyer> flyer);

 private:
  void GameOver();
};

void RegisterFlyerManager(engine::Registry& registry);

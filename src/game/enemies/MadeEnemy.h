// The level's spawner: one enemy at the start (the boss first in the boss level), then one every 2 s
// while the registry's cap allows; the kinds grow with the level counter.
#pragma once

#include "engine/engine.h"

class MadeEnemy : public engine::Component {
 public:
  engine::Ref<engine::GameObject> First;   // where enemies appear
  engine::Ref<engine::GameObject> Second;  // where each new enemy heads first
  bool BossLevel = false;                  // the first enemy is the boss

  void on_start() override;
  void MakeEnemy(bool IsBoss);
  void MakeEnemy();
  // The highest id of the "Enemy" table a spawner may make at the level counter `LV` (its kinds
  // are the ids from 1 up to it).
  static int HighestKind(int LV);

 private:
  void Spawn(int id, bool IsBoss);
};

void RegisterMadeEnemy(engine::Registry& registry);

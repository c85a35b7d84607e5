// The registry of live enemies, the cap on how many may be alive at once, and a random live enemy for
// the homing bullets.
#pragma once

#include <map>

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class EnemyManager : public ManagerBase<EnemyManager> {
 public:
  std::map<int, engine::Ref<engine::GameObject>> EnemyDic;  // registered enemies by object id
  int MaxEnemyNum = 10;  // the cap
  int EnemyNum = 0;      // registered enemies not yet destroyed

  void on_start() override;
  // Raises the cap by `i` while it is below 50.
  void AddMaxEnmey(int i);
  // True while EnemyNum is at most the cap, so one more than the cap can be alive.
  bool CanMadeEnemy() const { return EnemyNum <= MaxEnemyNum; }
  void AddEnemy(engine::GameObject& Enemy);
  // Forgets the enemy if registered; counts one fewer in any case.
  void RemoveEnemy(int EnemyID);
  // A registered enemy drawn at random, or nullptr when the draw lands on none.
  engine::GameObject* RandomGetEnemy();

 private:
  void GameOver();
};

void RegisterEnemyManager(engine::Registry& registry);

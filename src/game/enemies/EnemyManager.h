// The registry of live enemies and the cap on how many may be alive at once.
#pragma once

#include <map>

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class EnemyManager : public ManagerBase<EnemyManager> {
 public:
  int MaxEnemyNum = 10;  // the cap
  int EnemyNum = 0;      // registered enemies not yet destroyed

  void on_start() override;
  // Raises the cap by `i` while it is below 50.
  void AddMaxEnmey(int i);
  // True while EnemyNum is at most the cap.
  bool CanMadeEnemy() const { return EnemyNum <= MaxEnemyNum; }

 private:
  void GameOver();
  std::map<int, engine::Ref<engine::GameObject>> EnemyDic;
};

void RegisterEnemyManager(engine::Registry& registry);

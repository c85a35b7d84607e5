#include "game/enemies/EnemyManager.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

namespace {
// The cap grows with each level up to this many enemies.
constexpr int kEnemyCapLimit = 50;
constexpr int kEnemyCapAtStart = 10;
}  // namespace

void EnemyManager::on_start() {
  if (IsInstance()) EventManager::AddEvent(Events::GameOver, this, &EnemyManager::GameOver);
}

void EnemyManager::AddMaxEnmey(int i) {
  if (MaxEnemyNum < kEnemyCapLimit) MaxEnemyNum += i;
}

void EnemyManager::GameOver() {
  EnemyDic.clear();
  MaxEnemyNum = kEnemyCapAtStart;
}

void RegisterEnemyManager(engine::Registry& registry) {
  registry.add<EnemyManager>("EnemyManager")
      .singleton(&EnemyManager::instance)
      .field("MaxEnemyNum", &EnemyManager::MaxEnemyNum)
      .field("EnemyNum", &EnemyManager::EnemyNum)
      .op("AddMaxEnmey", &EnemyManager::AddMaxEnmey)
      .op("CanMadeEnemy", &EnemyManager::CanMadeEnemy);
}

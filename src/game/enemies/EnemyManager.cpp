/*
 * Holds the live enemies as handles keyed by object id, beside a separate count that CanMadeEnemy
 * weighs against the cap. The spawner asks CanMadeEnemy first and calls AddEnemy once the enemy
 * exists; homing bullets draw their targets through RandomGetEnemy. The end of a game empties the
 * map and puts the cap back to its starting value.
 */
#include "game/enemies/EnemyManager.h"

#include <iterator>

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

namespace {
// The cap grows with each level up to this many enemies.
constexpr int kEnemyCapLimit = 50;
constexpr int kEnemyCapAtStart = 10;
}  // namespace

// Only the singleton instance subscribes, so a second copy of the component does not react to
// GameOver.
void EnemyManager::on_start() {
  if (IsInstance()) EventManager::AddEvent(Events::GameOver, this, &EnemyManager::GameOver);
}

void EnemyManager::AddMaxEnmey(int i) {
  if (MaxEnemyNum < kEnemyCapLimit) MaxEnemyNum += i;
}

void EnemyManager::AddEnemy(engine::GameObject& Enemy) {
  EnemyDic[Enemy.instance_id()] = Enemy.ref();
  EnemyNum += 1;
}

void EnemyManager::RemoveEnemy(int EnemyID) {
  EnemyDic.erase(EnemyID);
  EnemyNum -= 1;
}

engine::GameObject* EnemyManager::RandomGetEnemy() {
  int k = engine().random().range(0, EnemyNum);
  // k is drawn from the count but indexes the map, and the two can differ, so it is checked
  // against the map's size. With no enemies both are 0 and the answer is nullptr.
  if (k < 0 || k >= int(EnemyDic.size())) return nullptr;
  auto it = std::next(EnemyDic.begin(), k);
  return it->second.get();
}

void EnemyManager::GameOver() {
  EnemyDic.clear();
  MaxEnemyNum = kEnemyCapAtStart;
}

void RegisterEnemyManager(engine::Registry& registry) {
  registry.add<EnemyManager>("EnemyManager")
      .singleton(&EnemyManager::instance)
      .property("EnemyDic", [](const EnemyManager& m) {
        engine::Json ids = engine::Json::array();
        for (auto& [id, enemy] : m.EnemyDic) ids.push_back(id);
        return ids;
      })
      .field("MaxEnemyNum", &EnemyManager::MaxEnemyNum)
      .field("EnemyNum", &EnemyManager::EnemyNum)
      .op("AddMaxEnmey", &EnemyManager::AddMaxEnmey)
      .op("CanMadeEnemy", &EnemyManager::CanMadeEnemy)
      .op("RemoveEnemy", &EnemyManager::RemoveEnemy);
}

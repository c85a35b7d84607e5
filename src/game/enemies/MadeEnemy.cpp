#include "game/enemies/MadeEnemy.h"

#include <algorithm>

#include "engine/registry.h"
#include "game/enemies/AIMove.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/enemies_internal.h"
#include "game/player/PublicFunction.h"

namespace {
// A new enemy comes this often, seconds of game time.
constexpr float kSpawnInterval = 2;
// Kinds of the "Enemy" table.
constexpr int kKinds = 18;
}  // namespace

void MadeEnemy::on_start() {
  MakeEnemy(BossLevel);
  every(kSpawnInterval, [this] { MakeEnemy(); }, kSpawnInterval);
}

void MadeEnemy::MakeEnemy(bool IsBoss) {
  if (!EnemyManager::instance || !EnemyManager::instance->CanMadeEnemy()) return;
  // The first enemy of a level may be a little ahead of the kinds unlocked so far, never the last.
  int id = engine().random().range(1, std::min(enemies_internal::LV() + 3, kKinds));
  Spawn(id, IsBoss);
}

void MadeEnemy::MakeEnemy() {
  if (!EnemyManager::instance || !EnemyManager::instance->CanMadeEnemy()) return;
  int id = engine().random().range(1, std::min(enemies_internal::LV(), kKinds + 1));
  Spawn(id, false);
}

int MadeEnemy::HighestKind(int LV) {
  // The draws above: [1, min(LV + 3, kKinds)) for the first, [1, min(LV, kKinds + 1)) after it,
  // an empty range giving 1.
  return std::max({1, std::min(LV + 3, kKinds) - 1, std::min(LV, kKinds + 1) - 1});
}

void MadeEnemy::Spawn(int id, bool IsBoss) {
  engine::GameObject* first = First.get();
  engine::Vec3 at = first ? first->transform().position() : transform().position();
  engine::GameObject* enemy = PublicFunction::FMadeEnemy(id, at, engine::Quat::euler({0, 90, 0}), IsBoss);
  if (!enemy) return;
  if (auto* move = enemy->get_in_children<AIMove>()) move->SetTareget(Second);
  EnemyManager::instance->AddEnemy(*enemy);
}

void RegisterMadeEnemy(engine::Registry& registry) {
  registry.add<MadeEnemy>("MadeEnemy")
      .field("First", &MadeEnemy::First)
      .field("Second", &MadeEnemy::Second)
      .field("BossLevel", &MadeEnemy::BossLevel)
      .op("MakeEnemy", static_cast<void (MadeEnemy::*)(bool)>(&MadeEnemy::MakeEnemy))
      .op("MakeEnemy", static_cast<void (MadeEnemy::*)()>(&MadeEnemy::MakeEnemy));
}

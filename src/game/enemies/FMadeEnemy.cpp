// The enemy factory of the shared operations: one enemy from its table record, scaled by the lead
// animal's difficulty, the level counter and the upside-down mode.
#include <algorithm>
#include <cmath>

#include "game/core/ConfigManager.h"
#include "game/enemies/EnemyAttackParticle.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/enemies_internal.h"
#include "game/player/Information.h"
#include "game/player/PublicFunction.h"

namespace {
// Enemies appear this far below the spawn point (above it when gravity is flipped), units.
constexpr float kSpawnDrop = 0.3f;
// No enemy is drawn larger than this; a smaller boss is made half as large again.
constexpr float kLargest = 2;
constexpr float kBossGrowth = 1.5f;
// In the upside-down mode enemies hit and last this many times as hard.
constexpr float kUpsideDownFactor = 3;
}  // namespace

float PublicFunction::EnemyScale(int level, int LV, bool IsBoss) {
  float s = float(LV - 1) * 0.1f + float(level);
  if (s > kLargest) s = kLargest;
  if (IsBoss && s < kLargest) s *= kBossGrowth;
  return s;
}

engine::GameObject* PublicFunction::FMadeEnemy(int id, engine::Vec3 position, engine::Quat rotation, bool IsBoss) {
  ConfigRecord record = ConfigManager::GetConfigById("Enemy", id);
  std::string path = "Prefab/Enemy/" + record.GetString("name");
  const engine::Json* tmpl = engine::Resources::json(path);
  if (!tmpl)
    throw engine::ContentError("Enemy table record " + std::to_string(id) + " field \"name\": template \"" + path +
                               "\" not found");
  float blood = float(record.GetInt("blood"));
  float damage = float(record.GetInt("damage"));
  int level = record.GetInt("level");

  Information* lead = enemies_internal::LeadInformation();
  float D = lead ? lead->GameDifficulty : 1;
  float A = lead ? lead->AttackDamage : 0;
  int LV = enemies_internal::LV();
  int dic = enemies_internal::TimeRunDic();

  engine::Engine& e = engine::engine();
  position.y -= kSpawnDrop * float(dic);
  engine::GameObject& enemy = e.instantiate(*tmpl, path, position, rotation);
  auto* info = enemy.get<EnemyInformation>();
  if (!info) throw engine::ContentError("enemy template \"" + path + "\" has no EnemyInformation on its root");
  auto* strike = enemy.get<EnemyAttack粒子>();

  info->RefreshBlood((D * 0.1f + 1) * blood);
  if (strike) strike->Damage = (D * 0.1f + 1) * damage;
  if (IsBoss) {
    if (strike) strike->Damage *= 2;
    info->RefreshBlood(std::max(info->bloodvolume, A * 20));
  }
  info->IsBoss = IsBoss;
  info->ExpToPlayer = int(std::trunc(D * 0.05f + 1 + float(level))) * 10;
  float s = EnemyScale(level, LV, IsBoss);
  enemy.transform().set_local_scale({s, s, s});
  if (enemies_internal::Demon()) {
    if (strike) strike->Damage *= kUpsideDownFactor;
    info->RefreshBlood(kUpsideDownFactor * info->bloodvolume);
  }
  return &enemy;
}

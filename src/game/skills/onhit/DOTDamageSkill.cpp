#include "game/skills/onhit/DOTDamageSkill.h"

#include <vector>

#include "game/core/EventManager.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

namespace {
// The tick comes half a second after the skill wakes, then once a second of game time.
constexpr float kFirstTick = 0.5f;
constexpr float kTickInterval = 1;
}  // namespace

void DOTDamageSkill::on_start() {
  // The timer belongs to the skill: it stops when the skill goes.
  every(kTickInterval, [this] { DOTDamage(); }, kFirstTick);
  EventManager::AddEvent(Events::EnemyDamaged, this, &DOTDamageSkill::AddEnemy);
}

void DOTDamageSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &DOTDamageSkill::AddEnemy);
}

void DOTDamageSkill::AndOne() { Probability += 0.15f; }

void DOTDamageSkill::AddEnemy(EnemyInformation* enemy) {
  if (!enemy) return;
  if (!Skills::Chance(Probability)) return;
  // A new burn replaces what is left of the old one.
  auto [it, added] = EnemyDic.try_emplace(enemy->game_object().instance_id());
  it->second.Enemy = enemy->ref<EnemyInformation>();
  it->second.ResidueTime = DotTime;
  Skills::Play(enemy->game_object(), "DOTDamage", DotTime, {0, 1.2f, 0});
}

void DOTDamageSkill::DOTDamage() {
  DealtBySkill by(SkillType::DOTDamageSkill);
  Information* player = Skills::Player(*this);
  std::vector<int> done;
  for (auto& [id, dot] : EnemyDic) {
    EnemyInformation* enemy = dot.Enemy.get();
    if (enemy && !enemy->game_object().destroyed() && dot.ResidueTime > 0) {
      if (player) enemy->ExtraDamage(player->AttackDamage);
      dot.ResidueTime -= 1;
    } else {
      done.push_back(id);
    }
  }
  for (int id : done) EnemyDic.erase(id);
}

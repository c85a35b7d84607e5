/*
 * Answers the EnemyDamaged event with an extra hit when the enemy is a boss, sized by the player's
 * attack damage and DamageTimes.
 */
#include "game/skills/onhit/BossKillerSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

void BossKillerSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &BossKillerSkill::GiantKillerDamage);
}

void BossKillerSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &BossKillerSkill::GiantKillerDamage);
}

void BossKillerSkill::AndOne() { DamageTimes *= 1.2f; }

void BossKillerSkill::GiantKillerDamage(EnemyInformation* enemy) {
  DealtBySkill by(SkillType::BossKillerSkill);
  if (!enemy) return;
  if (!enemy->IsBoss) return;
  Information* player = Skills::Player(*this);
  if (!player) return;
  // Based on the current attack damage, not on the hit that raised the event: at 10 it adds 10,
  // and 12 after one upgrade.
  enemy->ExtraDamage(player->AttackDamage * DamageTimes);
  Skills::Play(enemy->game_object(), "BossKiller", 2, {0, 0.6f, 0});
}

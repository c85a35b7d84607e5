/*
 * Strikes the enemy of an EnemyDamaged event again for a share of AttackDamage, provided the
 * player's health is below the BloodLow share of full health.
 */
#include "game/skills/onhit/LowBloodHighDamageSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

void LowBloodHighDamageSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &LowBloodHighDamageSkill::LowHighDamage);
}

void LowBloodHighDamageSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &LowBloodHighDamageSkill::LowHighDamage);
}

void LowBloodHighDamageSkill::AndOne() { percent *= 1.2f; }

void LowBloodHighDamageSkill::LowHighDamage(EnemyInformation* enemy) {
  DealtBySkill by(SkillType::LowBloodHighDamageSkill);
  if (!enemy) return;
  Information* player = Skills::Player(*this);
  // Health is compared at the moment of the hit, so healing above the limit stops the extra
  // strikes: at 0.3 and 100 full health, 29 acts and 31 doesn't.
  if (!player || !(player->bloodvolume < player->MaxBlood * BloodLow)) return;
  enemy->ExtraDamage(percent * player->AttackDamage);
  Skills::Play(enemy->game_object(), "LowBloodHighDamage", 2, {0, 0.6f, 0});
}

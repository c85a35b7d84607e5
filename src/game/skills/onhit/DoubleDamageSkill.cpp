/*
 * Answers the EnemyDamaged event with a chance of one more hit, worth the player's attack damage.
 */
#include "game/skills/onhit/DoubleDamageSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

void DoubleDamageSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &DoubleDamageSkill::DoubleDamage);
}

void DoubleDamageSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &DoubleDamageSkill::DoubleDamage);
}

void DoubleDamageSkill::AndOne() { percent += 0.1f; }

void DoubleDamageSkill::DoubleDamage(EnemyInformation* enemy) {
  // Lives until the method returns, so it is in place when ExtraDamage runs below.
  DealtBySkill by(SkillType::DoubleDamageSkill);
  if (!enemy) return;
  if (!Skills::Chance(percent)) return;
  Information* player = Skills::Player(*this);
  if (!player) return;
  // Takes the plain attack damage, so a first hit of another size is not literally doubled.
  enemy->ExtraDamage(player->AttackDamage);
  Skills::Play(enemy->game_object(), "DoubleDamage", 2, {0, 0.6f, 0});
}

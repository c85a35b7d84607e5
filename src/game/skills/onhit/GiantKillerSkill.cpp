/*
 * Strikes an enemy again for AttackDamage times percent when its full health is above
 * EnemyMaxBlood times the player's, on EnemyDamaged events between on_start and on_destroy.
 */
#include "game/skills/onhit/GiantKillerSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

void GiantKillerSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &GiantKillerSkill::GiantKillerDamage);
}

void GiantKillerSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &GiantKillerSkill::GiantKillerDamage);
}

void GiantKillerSkill::AndOne() { percent *= 1.2f; }

void GiantKillerSkill::GiantKillerDamage(EnemyInformation* enemy) {
  DealtBySkill by(SkillType::GiantKillerSkill);
  if (!enemy) return;
  Information* player = Skills::Player(*this);
  // Full health counts, not what is left: at a factor of 5 and a player with 100, an enemy with
  // 500 is spared and one with 501 is struck.
  if (!player || !(enemy->MaxBlood > EnemyMaxBlood * player->MaxBlood)) return;
  enemy->ExtraDamage(player->AttackDamage * percent);
  Skills::Play(enemy->game_object(), "GiantKiller", 2, {0, 0.6f, 0});
}

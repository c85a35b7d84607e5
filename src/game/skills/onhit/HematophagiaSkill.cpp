/*
 * Heals the player on each EnemyDamaged event, from on_start until on_destroy removes the handler.
 */
#include "game/skills/onhit/HematophagiaSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

void HematophagiaSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &HematophagiaSkill::Hematophagia);
}

void HematophagiaSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &HematophagiaSkill::Hematophagia);
}

void HematophagiaSkill::AndOne() { percent *= 1.2f; }

void HematophagiaSkill::Hematophagia(EnemyInformation* enemy) {
  if (!enemy) return;
  Information* player = Skills::Player(*this);
  if (!player) return;
  // The share is taken from the player's attack, not from the damage the enemy took: 10 attack at
  // 0.2 asks for 2 health.
  player->SetBlood(player->bloodvolume + player->AttackDamage * percent);
  Skills::Play(player->game_object(), "HealOnce", 2);
}

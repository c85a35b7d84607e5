/*
 * Heals the player by the flat AddBloodNum when an EnemyDamaged event finds its enemy killed.
 */
#include "game/skills/onhit/KillToAddBloodSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

void KillToAddBloodSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &KillToAddBloodSkill::AddBlood);
}

void KillToAddBloodSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &KillToAddBloodSkill::AddBlood);
}

// Levels compound: 6 becomes 7.2, then 8.64.
void KillToAddBloodSkill::AndOne() { AddBloodNum *= 1.2f; }

void KillToAddBloodSkill::AddBlood(EnemyInformation* enemy) {
  if (!enemy) return;
  // The event also comes for hits the enemy survives, so this test is what limits the healing to
  // kills.
  if (!Skills::Killed(*enemy)) return;
  Information* player = Skills::Player(*this);
  if (!player) return;
  player->SetBlood(player->bloodvolume + AddBloodNum);
  Skills::Play(player->game_object(), "KillToAddBlood", 2);
}

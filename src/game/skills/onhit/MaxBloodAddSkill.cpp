/*
 * Raises the player's MaxBlood by AddBloodValue when an EnemyDamaged event finds its enemy killed.
 */
#include "game/skills/onhit/MaxBloodAddSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

void MaxBloodAddSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &MaxBloodAddSkill::AddMaxBlood);
}

void MaxBloodAddSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &MaxBloodAddSkill::AddMaxBlood);
}

// A fixed step, so a kill gives 1, then 2, then 3 as levels come; MaxBlood already gained stays as
// it is.
void MaxBloodAddSkill::AndOne() { AddBloodValue += 1; }

void MaxBloodAddSkill::AddMaxBlood(EnemyInformation* enemy) {
  if (!enemy) return;
  // Without this test every hit would raise the limit, not just the last one.
  if (!Skills::Killed(*enemy)) return;
  Information* player = Skills::Player(*this);
  if (!player) return;
  // Only the ceiling moves: the health itself waits for healing.
  player->MaxBlood += AddBloodValue;
  Skills::Play(player->game_object(), "MaxBloodAdd", 2, {0, 0.5f, 0});
}

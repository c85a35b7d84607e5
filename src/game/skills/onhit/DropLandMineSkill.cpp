/*
 * Answers the EnemyDamaged event by leaving a land mine at the enemy's position, if the draw
 * succeeds and the enemy was killed.
 */
#include "game/skills/onhit/DropLandMineSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/EnemyInformation.h"
#include "game/skills/SkillSupport.h"

void DropLandMineSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &DropLandMineSkill::Drop);
}

void DropLandMineSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &DropLandMineSkill::Drop);
}

void DropLandMineSkill::AndOne() { DropProbability *= 1.2f; }

void DropLandMineSkill::Drop(EnemyInformation* enemy) {
  if (!enemy) return;
  // A draw won on a hit the enemy survives is lost, not saved for the kill.
  if (!Skills::Chance(DropProbability) || !Skills::Killed(*enemy)) return;
  Skills::Drop(Skills::kLandMine, enemy->transform().position());
}

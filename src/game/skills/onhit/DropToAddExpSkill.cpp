/*
 * Answers the EnemyDamaged event by dropping an experience bag at the enemy's position, if the
 * draw succeeds and the enemy was killed.
 */
#include "game/skills/onhit/DropToAddExpSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/EnemyInformation.h"
#include "game/skills/SkillSupport.h"

void DropToAddExpSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &DropToAddExpSkill::DropExp);
}

void DropToAddExpSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &DropToAddExpSkill::DropExp);
}

void DropToAddExpSkill::AndOne() { DropProbability *= 1.2f; }

void DropToAddExpSkill::DropExp(EnemyInformation* enemy) {
  if (!enemy) return;
  // The draw comes first, so hits that do not kill use up a random draw as well.
  if (!Skills::Chance(DropProbability) || !Skills::Killed(*enemy)) return;
  Skills::Drop(Skills::kExpBag, enemy->transform().position());
}

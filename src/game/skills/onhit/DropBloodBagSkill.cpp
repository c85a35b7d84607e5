/*
 * Answers the EnemyDamaged event by dropping a health bag at the enemy's position when the draw
 * succeeds and the hit killed it.
 */
#include "game/skills/onhit/DropBloodBagSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/EnemyInformation.h"
#include "game/skills/SkillSupport.h"

void DropBloodBagSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &DropBloodBagSkill::DropBloodBag);
}

void DropBloodBagSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &DropBloodBagSkill::DropBloodBag);
}

void DropBloodBagSkill::AndOne() { DropProbability *= 1.2f; }

void DropBloodBagSkill::DropBloodBag(EnemyInformation* enemy) {
  if (!enemy) return;
  // The draw is made on every hit, but a success counts only on a kill, so the chance per kill
  // stays DropProbability.
  if (!Skills::Chance(DropProbability) || !Skills::Killed(*enemy)) return;
  Skills::Drop(Skills::kHealthBag, enemy->transform().position());
}

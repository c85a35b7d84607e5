/*
 * Answers the EnemyDamaged event by leaving a damage area at the enemy's position, if the draw
 * succeeds and the enemy was killed.
 */
#include "game/skills/onhit/DropContionueDamageSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/EnemyInformation.h"
#include "game/skills/SkillSupport.h"

void DropContionueDamageSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &DropContionueDamageSkill::Drop);
}

void DropContionueDamageSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &DropContionueDamageSkill::Drop);
}

// Scales the chance by a fifth of itself, so 0.5 would become 0.6.
void DropContionueDamageSkill::AndOne() { DropProbability *= 1.2f; }

void DropContionueDamageSkill::Drop(EnemyInformation* enemy) {
  if (!enemy) return;
  if (!Skills::Chance(DropProbability) || !Skills::Killed(*enemy)) return;
  Skills::Drop(Skills::kDamageArea, enemy->transform().position());
}

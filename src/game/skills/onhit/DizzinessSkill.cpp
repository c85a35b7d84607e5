/*
 * Answers the EnemyDamaged event with a chance to keep the enemy from acting for DizzinessTime,
 * and shows an effect given the same time.
 */
#include "game/skills/onhit/DizzinessSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/EnemyInformation.h"
#include "game/skills/SkillSupport.h"

void DizzinessSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &DizzinessSkill::Dizziness);
}

void DizzinessSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &DizzinessSkill::Dizziness);
}

// Adds a fixed step instead of scaling: 0.2 becomes 0.3, then 0.4.
void DizzinessSkill::AndOne() { percent += 0.1f; }

void DizzinessSkill::Dizziness(EnemyInformation* enemy) {
  if (!enemy) return;
  if (!Skills::Chance(percent)) return;
  enemy->SetNotDoAnyThing(DizzinessTime);
  Skills::Play(enemy->game_object(), "Dizziness", DizzinessTime, {0, 2, 0});
}

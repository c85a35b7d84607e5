/*
 * Calls SlowDown on the enemy of each EnemyDamaged event, with no chance roll.
 */
#include "game/skills/onhit/SlowSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/EnemyInformation.h"
#include "game/skills/SkillSupport.h"

void SlowSkill::on_start() { EventManager::AddEvent(Events::EnemyDamaged, this, &SlowSkill::SlowRun); }

void SlowSkill::on_destroy() { EventManager::RemoveEvent(Events::EnemyDamaged, this, &SlowSkill::SlowRun); }

// Only the duration grows, from 3 to 3.6 seconds at first; the speed kept stays at percent.
void SlowSkill::AndOne() { SlowTime *= 1.2f; }

void SlowSkill::SlowRun(EnemyInformation* enemy) {
  if (!enemy) return;
  enemy->SlowDown(percent, SlowTime);
  Skills::Play(enemy->game_object(), "SlowSkill", 0.5f);
}

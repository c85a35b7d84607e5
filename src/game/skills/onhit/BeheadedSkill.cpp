#include "game/skills/onhit/BeheadedSkill.h"

#include "game/core/EventManager.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyInformation.h"
#include "game/skills/SkillSupport.h"

void BeheadedSkill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &BeheadedSkill::KillEnemy);
}

void BeheadedSkill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &BeheadedSkill::KillEnemy);
}

void BeheadedSkill::AndOne() { BloodProbability *= 1.3f; }

void BeheadedSkill::KillEnemy(EnemyInformation* enemy) {
  DealtBySkill by(SkillType::BeheadedSkill);
  if (!enemy) return;
  // A killing hit leaves a share at or below 0: the effect marks every kill, the blow itself is ignored.
  if (!(enemy->bloodvolume / enemy->MaxBlood <= BloodProbability)) return;
  // The blow only sounds where it lands, on an enemy the hit left alive.
  if (!Skills::Killed(*enemy)) Skills::Sound(enemy->game_object(), "Beheaded");
  enemy->ExtraDamage(enemy->MaxBlood);
  Skills::Play(enemy->game_object(), "Beheaded", 2, {0, 1.5f, 0});
}

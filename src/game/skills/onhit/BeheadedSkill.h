// Kind 20: an enemy left nearly dead by a hit is executed.
#pragma once

#include "game/skills/SkillBase.h"

class EnemyInformation;

class BeheadedSkill : public SkillBase {
 public:
  float BloodProbability = 0.1f;  // share of full health at or below which the enemy is executed

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void KillEnemy(EnemyInformation* enemy);
};

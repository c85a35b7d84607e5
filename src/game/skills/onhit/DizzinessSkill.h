// Kind 18: a hit may stun the enemy.
#pragma once

#include "game/skills/SkillBase.h"

class EnemyInformation;

class DizzinessSkill : public SkillBase {
 public:
  float percent = 0.2f;     // chance of a stun per hit, 0 to 1
  float DizzinessTime = 3;  // stun, seconds before the enemy's size divides it

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void Dizziness(EnemyInformation* enemy);
};

// Kind 16: a hit may strike twice, the second time as an extra hit.
#pragma once

#include "game/skills/SkillBase.h"

class EnemyInformation;

class DoubleDamageSkill : public SkillBase {
 public:
  float percent = 0.3f;  // chance of the second strike, 0 to 1

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void DoubleDamage(EnemyInformation* enemy);
};

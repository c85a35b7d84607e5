// Kind 5: each kill raises the lead animal's full health for good.
#pragma once

#include "game/skills/SkillBase.h"

class EnemyInformation;

class MaxBloodAddSkill : public SkillBase {
 public:
  float AddBloodValue = 1;  // full health gained per kill

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void AddMaxBlood(EnemyInformation* enemy);
};

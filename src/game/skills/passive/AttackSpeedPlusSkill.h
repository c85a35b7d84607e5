// Kind 21: the lead animal shoots sooner, once more with each level of the skill.
#pragma once

#include "game/skills/SkillBase.h"

class AttackSpeedPlusSkill : public SkillBase {
 public:
  float percent = 0.9f;  // factor on the attack interval per application

  void on_start() override;
  void AndOne() override;
  // The attack interval times `percent`, marked by an effect on the lead animal.
  void AddAttackSpeed();
};

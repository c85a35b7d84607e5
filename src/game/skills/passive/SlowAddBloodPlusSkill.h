// Kind 3: the lead animal's regeneration grows for good.
#pragma once

#include "game/skills/SkillBase.h"

class SlowAddBloodPlusSkill : public SkillBase {
 public:
  // Doubles the health regained per regeneration tick.
  void on_start() override;
  void AndOne() override;
};

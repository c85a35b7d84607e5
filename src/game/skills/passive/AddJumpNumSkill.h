// Kind 22: one jump more before landing, and one more with each level of the skill.
#pragma once

#include "game/skills/SkillBase.h"

class AddJumpNumSkill : public SkillBase {
 public:
  void on_start() override;
  void AndOne() override;
};

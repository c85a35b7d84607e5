// An instant heal of a share of full health.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class ImmediateAddBloodSkill : public SkillBase {
 public:
  float AddBloodPercent = 0.3f;         // share of full health healed (0 to 1)
  std::string SoundName = "SkillHeal";  // clip played when it fires; "" for none

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
};

void RegisterImmediateAddBloodSkill(engine::Registry& registry);

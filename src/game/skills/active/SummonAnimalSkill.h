// Pays most of the lead animal's health for a chance of a random companion joining the tail; the
// game grows harder when one comes.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class SummonAnimalSkill : public SkillBase {
 public:
  float percent = 0.5f;                   // chance of the companion once paid (0 to 1)
  std::string SoundName = "SkillSummon";  // clip played when a companion comes; "" for none

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
};

void RegisterSummonAnimalSkill(engine::Registry& registry);

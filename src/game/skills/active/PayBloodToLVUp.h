// Pays almost all of the lead animal's health for a chance of a level; the game grows harder when
// the level comes.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class PayBloodToLVUp : public SkillBase {
 public:
  float percent = 0.5f;               // chance of the level once paid (0 to 1)
  std::string SoundName = "LevelUp";  // clip played with the level; "" for none

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
};

void RegisterPayBloodToLVUp(engine::Registry& registry);

// Kind 8: a level-up may bring its gains a second time.
#pragma once

#include "game/skills/SkillBase.h"

class LevelUpBuffSkill : public SkillBase {
 public:
  float Probability = 0.3f;  // chance of the second set of gains per level-up, 0 to 1

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every level-up, after the level's own gains.
  void LevelUpBuff();
};

// For a while a kill may raise the lead animal by a level.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class EnemyInformation;

class KillToLevelUpSkill : public SkillBase {
 public:
  float SustainTime = 10;                  // seconds the effect lasts
  float SlowTime = 0;                      // seconds of game time left in the running effect
  float Probability = 0.15f;               // chance that a kill raises a level (0 to 1)
  bool needHuifu = false;                  // the effect runs and has still to be ended
  std::string SoundName = "SkillPowerUp";  // clip played when it fires; "" for none

  void on_start() override;
  void on_frame() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
  void LevelUp(EnemyInformation* enemy);
};

void RegisterKillToLevelUpSkill(engine::Registry& registry);

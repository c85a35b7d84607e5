// For a while every ordinary hit on an enemy counts twice: each is followed by an extra hit of the
// lead animal's attack damage.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class EnemyInformation;

class ActiveDoubleDamegaSkill : public SkillBase {
 public:
  float DoubleDamageTime = 10;             // seconds the doubling lasts
  float SlowTime = 0;                      // seconds of game time left in the running effect
  bool needHuifu = false;                  // the effect runs and has still to be ended
  std::string SoundName = "SkillPowerUp";  // clip played when it fires; "" for none

  void on_start() override;
  void on_frame() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
  void DoubleDamage(EnemyInformation* enemy);
};

void RegisterActiveDoubleDamegaSkill(engine::Registry& registry);

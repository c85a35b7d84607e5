// For a while the lead animal fires twice as fast; the interval it had when the skill fired comes
// back at the end.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class StrafeSkill : public SkillBase {
 public:
  float oldSpeed = 0;                      // the attack interval to restore, seconds
  float StrafeTime = 10;                   // seconds the fast firing lasts
  float SlowTime = 0;                      // seconds of game time left in the running effect
  bool needHuifu = false;                  // the effect runs and has still to be ended
  std::string SoundName = "SkillPowerUp";  // clip played when it fires; "" for none

  void on_start() override;
  void on_frame() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
};

void RegisterStrafeSkill(engine::Registry& registry);

// For a while the lead animal takes no damage at all.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class DamageImmunitySkill : public SkillBase {
 public:
  float DamageImmunityTime = 5;            // seconds the immunity lasts
  float SlowTime = 0;                      // seconds of game time left in the running effect
  bool needHuifu = false;                  // the effect runs and has still to be ended
  std::string SoundName = "SkillPowerUp";  // clip played when it fires; "" for none

  void on_start() override;
  void on_frame() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
};

void RegisterDamageImmunitySkill(engine::Registry& registry);

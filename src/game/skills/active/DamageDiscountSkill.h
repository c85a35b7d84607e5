// For a while the lead animal takes only a share of every hit.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class DamageDiscountSkill : public SkillBase {
 public:
  float DamageDiscount = 0.7f;             // share of each hit taken while the effect runs (0 to 1)
  float DamageDiscountTime = 10;           // seconds the effect lasts
  float SlowTime = 0;                      // seconds of game time left in the running effect
  bool needHuifu = false;                  // the effect runs and has still to be ended
  std::string SoundName = "SkillPowerUp";  // clip played when it fires; "" for none

  void on_start() override;
  void on_frame() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
};

void RegisterDamageDiscountSkill(engine::Registry& registry);

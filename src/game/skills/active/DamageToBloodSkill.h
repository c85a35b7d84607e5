// Trades attack for health for the rest of the run: a multiple of the health and full health, half
// the attack damage.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class DamageToBloodSkill : public SkillBase {
 public:
  int DamageBeishu = 2;                    // health and full health are multiplied by this
  std::string SoundName = "SkillPowerUp";  // clip played when it fires; "" for none

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
};

void RegisterDamageToBloodSkill(engine::Registry& registry);

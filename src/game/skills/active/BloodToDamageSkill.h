// Trades health for attack for the rest of the run: half the health and full health, a multiple of
// the attack damage.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class BloodToDamageSkill : public SkillBase {
 public:
  int DamageBeishu = 2;                    // the attack damage is multiplied by this
  std::string SoundName = "SkillPowerUp";  // clip played when it fires; "" for none

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
};

void RegisterBloodToDamageSkill(engine::Registry& registry);

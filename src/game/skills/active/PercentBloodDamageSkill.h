// For a while every ordinary hit on an enemy still standing takes a share of its full health as an
// extra hit.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class EnemyInformation;

class PercentBloodDamageSkill : public SkillBase {
 public:
  float BloodPercentDamage = 0.2f;         // share of the enemy's full health dealt per hit (0 to 1)
  float ZongTime = 10;                     // seconds the effect lasts
  float SlowTime = 0;                      // seconds of game time left in the running effect
  bool needHuifu = false;                  // the effect runs and has still to be ended
  std::string SoundName = "SkillPowerUp";  // clip played when it fires; "" for none

  void on_start() override;
  void on_frame() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
  void PercentBloodDamage(EnemyInformation* enemy);
};

void RegisterPercentBloodDamageSkill(engine::Registry& registry);

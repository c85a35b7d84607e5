// Kind 6: while the lead animal is low on health its hits strike again.
#pragma once

#include "game/skills/SkillBase.h"

class EnemyInformation;

class LowBloodHighDamageSkill : public SkillBase {
 public:
  float BloodLow = 0.3f;  // share of full health below which it acts, 0 to 1
  float percent = 0.5f;   // share of the attack damage dealt again

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void LowHighDamage(EnemyInformation* enemy);
};

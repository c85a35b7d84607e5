// Kind 4: damage taken may be given back, up to a cap.
#pragma once

#include "game/skills/SkillBase.h"

class ParryDamageSkill : public SkillBase {
 public:
  float ParryProbability = 0.3f;  // chance of a parry per hit taken, 0 to 1
  int ParryNum = 5;               // most health given back by one parry

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every hit the lead animal takes, with the damage after its discount.
  void ParryDamage(float Damage);
};

// Kind 11: enemies far bigger than the lead animal take a second strike.
#pragma once

#include "game/skills/SkillBase.h"

class EnemyInformation;

class GiantKillerSkill : public SkillBase {
 public:
  float EnemyMaxBlood = 5;  // how many times the lead animal's full health makes a giant
  float percent = 0.5f;     // share of the attack damage dealt again

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void GiantKillerDamage(EnemyInformation* enemy);
};

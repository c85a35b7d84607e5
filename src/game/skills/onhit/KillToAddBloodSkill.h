// Kind 9: each kill heals the lead animal.
#pragma once

#include "game/skills/SkillBase.h"

class EnemyInformation;

class KillToAddBloodSkill : public SkillBase {
 public:
  float AddBloodNum = 6;  // health regained per kill

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void AddBlood(EnemyInformation* enemy);
};

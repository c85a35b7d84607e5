// Kind 19: hits on a boss strike again.
#pragma once

#include "game/skills/SkillBase.h"

class EnemyInformation;

class BossKillerSkill : public SkillBase {
 public:
  float DamageTimes = 1;  // attack damages dealt again to a boss

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void GiantKillerDamage(EnemyInformation* enemy);
};

// Kind 10: every hit heals the lead animal by a share of its attack.
#pragma once

#include "game/skills/SkillBase.h"

class EnemyInformation;

class HematophagiaSkill : public SkillBase {
 public:
  float percent = 0.2f;  // share of the attack damage regained as health

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void Hematophagia(EnemyInformation* enemy);
};

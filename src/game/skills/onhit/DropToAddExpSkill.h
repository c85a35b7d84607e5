// Kind 12: a kill may leave an experience bag where the enemy fell.
#pragma once

#include "game/skills/SkillBase.h"

class EnemyInformation;

class DropToAddExpSkill : public SkillBase {
 public:
  float DropProbability = 0.3f;  // chance of a drop per kill, 0 to 1

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void DropExp(EnemyInformation* enemy);
};

// Kind 15: a kill may leave a health bag where the enemy fell.
#pragma once

#include "game/skills/SkillBase.h"

class EnemyInformation;

class DropBloodBagSkill : public SkillBase {
 public:
  float DropProbability = 0.3f;  // chance of a drop per kill, 0 to 1

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void DropBloodBag(EnemyInformation* enemy);
};

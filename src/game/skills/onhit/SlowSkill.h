// Kind 2: every hit slows the enemy for a while.
#pragma once

#include "game/skills/SkillBase.h"

class EnemyInformation;

class SlowSkill : public SkillBase {
 public:
  float percent = 0.5f;  // speed and animation kept while slowed, 0 to 1
  float SlowTime = 3;    // seconds

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void SlowRun(EnemyInformation* enemy);
};

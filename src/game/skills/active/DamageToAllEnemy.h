// A blast on every live enemy: each takes a multiple of the attack damage as an ordinary hit, so the
// on-hit skills answer every one of them.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class DamageToAllEnemy : public SkillBase {
 public:
  int LandomDamagePercent = 2;           // the blast deals this many times the attack damage
  std::string SoundName = "SkillBlast";  // clip "Sound/" + name played with the blast; "" for none

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
};

void RegisterDamageToAllEnemy(engine::Registry& registry);

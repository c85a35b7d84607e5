// Lays a big landmine where the lead animal stands; its blast is a multiple of the attack damage,
// read from this skill when it goes off.
#pragma once

#include "game/skills/SkillBase.h"

class LayDownBigLandmineSkill : public SkillBase {
 public:
  int LandomDamagePercent = 3;  // the mine deals this many times the attack damage to each enemy

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
};

void RegisterLayDownBigLandmineSkill(engine::Registry& registry);

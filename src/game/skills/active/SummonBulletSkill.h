// A volley of homing bullets from the lead animal, each worth twice its attack damage.
#pragma once

#include <string>

#include "engine/codec.h"
#include "game/skills/SkillBase.h"

class SummonBulletSkill : public SkillBase {
 public:
  int BulletNum = 10;                     // bullets per volley
  engine::TemplateRef Bullet;             // the homing bullet, loaded when the skill first runs
  std::string SoundName = "SkillVolley";  // clip played with the volley; "" for none

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
};

void RegisterSummonBulletSkill(engine::Registry& registry);

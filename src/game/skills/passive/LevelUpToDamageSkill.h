// Kind 7: every level-up launches homing shots of twice the attack damage.
#pragma once

#include "engine/codec.h"
#include "game/skills/SkillBase.h"

class LevelUpToDamageSkill : public SkillBase {
 public:
  int TrackNum = 3;                // shots per level-up
  engine::TemplateRef TrackBulle;  // the homing shot, loaded on creation

  void on_create() override;
  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every level-up, after the level's own gains.
  void LevelUpMakeDamage();
};

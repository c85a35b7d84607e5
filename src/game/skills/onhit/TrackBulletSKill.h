// Kind 1: a hit may launch a homing shot that picks its own enemy.
#pragma once

#include "engine/codec.h"
#include "game/skills/SkillBase.h"

class EnemyInformation;

class TrackBulletSKill : public SkillBase {
 public:
  float Probability = 0.3f;        // chance of a shot per hit, 0 to 1
  engine::TemplateRef TrackBulle;  // the homing shot, loaded on creation

  void on_create() override;
  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void MakeTrackBulle(EnemyInformation* enemy);
};

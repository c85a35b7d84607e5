// A homing bullet of the lead animal's skills: it flies off at random, picks a live enemy and steers
// into it ever more tightly; with no enemy left it removes itself.
#pragma once

#include "engine/engine.h"

class Trace : public engine::Component {
 public:
  engine::Vec3 Direction{};                 // heading, not normalised; random when first enabled
  engine::Ref<engine::GameObject> Target;   // the enemy chased
  float BulletSpeed = 0;                    // world units per second
  float Damage = 0;                         // dealt on arrival as a secondary hit
  int Source = -1;                          // the SkillType kind that launched it, for the run's statistics

  void on_start() override;
  void on_frame() override;
};

void RegisterTrace(engine::Registry& registry);

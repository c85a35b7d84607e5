// The pattern for a new kind of skill: copy it, give it its parameters, subscribe its handlers in
// on_start, remove them in on_destroy, and grow the parameters in AndOne. No kind attaches it.
#pragma once

#include "game/skills/SkillBase.h"

class NewSkill : public SkillBase {
 public:
  // When first enabled, at the start of the frame after it was attached: subscribe, apply once.
  void on_start() override {}
  // Removes exactly what on_start subscribed (nothing when it never started).
  void on_destroy() override {}
  void AndOne() override {}
};

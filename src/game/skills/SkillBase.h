// The base of every skill: a component on the lead animal that raises itself by one level.
#pragma once

#include "engine/engine.h"
#include "game/skills/SkillType.h"

class SkillBase : public engine::Component {
 public:
  // Raises the skill by one level; each kind grows its own parameters.
  virtual void AndOne() = 0;
};

// The icon of the chosen animal's active skill, on the skill button.
#pragma once

#include "engine/engine.h"

class ActiveSkillImage : public engine::Component {
 public:
  void on_start() override;
};

void RegisterActiveSkillImage(engine::Registry& registry);

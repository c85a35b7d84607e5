// The lead animal's statistics. This holds health; experience, levels, skills and the death
// sequence build on it.
#pragma once

#include "engine/engine.h"

class Information : public engine::Component {
 public:
  float bloodvolume = 100;  // current health
  float MaxBlood = 100;     // full health

  // Sets health, capped at MaxBlood, and tells the health bar.
  void SetBlood(float blood);
  // Restores full health (each level load).
  void FullBlood() { SetBlood(MaxBlood); }
};

void RegisterInformation(engine::Registry& registry);

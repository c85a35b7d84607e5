// What a creature's animation sets off around it: a sound, or a particle effect from "Prefab/Effect/"
// attached to it, each at a moment of the animation (the blow of a hit, the fall of a death).
#pragma once

#include <string>

#include "engine/engine.h"

class ActionFeedback : public engine::Component {
 public:
  // Plays "Sound/" + name on this object at the saved effect volume.
  void PlaySound(const std::string& name);
  // Plays the effect "Prefab/Effect/" + name attached to this object for `seconds` of game time,
  // `height` world units above its origin at scale 1 (the effect grows with the object).
  void PlayEffect(const std::string& name, float seconds, float height);
};

void RegisterActionFeedback(engine::Registry& registry);

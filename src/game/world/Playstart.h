// The lead animal's start in a level: one of several candidate points, drawn once per level load.
#pragma once

#include <vector>

#include "engine/engine.h"

class Playstart : public engine::Component {
 public:
  std::vector<engine::Vec3> Position;  // candidate start points, world units

  void on_start() override;
};

void RegisterPlaystart(engine::Registry& registry);

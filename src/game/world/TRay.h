// Marks a scenery layer for the parallax, with its depth.
#pragma once

#include "engine/engine.h"

class TRay : public engine::Component {
 public:
  float Depth = 0;  // 0 moves fully against the camera, RayManager.MaxDepth stays put, deeper follows

  void on_start() override;
};

void RegisterTRay(engine::Registry& registry);

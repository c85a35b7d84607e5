// A panel that grows into place when its screen opens, on unscaled time, so that it arrives the same
// way over a running, paused or stopped game.
#pragma once

#include "engine/engine.h"

class PopIn : public engine::Component {
 public:
  float Seconds = 0.25f;  // unscaled seconds from the first size to full size
  float From = 0.8f;      // the first size, a fraction of full size

  void on_start() override;
  void on_frame() override;

 private:
  void Apply();
  float elapsed_ = 0;
  bool done_ = false;
};

void RegisterPopIn(engine::Registry& registry);

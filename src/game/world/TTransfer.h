// The boss portal: placed at one of several candidate points per level load; while the lead animal
// stands in it the level screen shows the button that enters the boss level.
#pragma once

#include <vector>

#include "engine/engine.h"

class TTransfer : public engine::Component {
 public:
  std::vector<engine::Vec3> Position;  // candidate places of the portal, world units

  void on_start() override;
  void on_trigger_enter(engine::GameObject& other) override;
  void on_trigger_exit(engine::GameObject& other) override;
};

void RegisterTTransfer(engine::Registry& registry);

// A route marker: walking enemies inside it head on for the next marker.
#pragma once

#include "engine/engine.h"

class PosTarget : public engine::Component {
 public:
  engine::Ref<engine::GameObject> NextPos;  // where walkers go from here

  void on_trigger_stay(engine::GameObject& other) override;
};

void RegisterPosTarget(engine::Registry& registry);

// A trigger volume of the level: boosters that throw the lead animal sideways or upwards, and zones
// where it cannot sprint.
#pragma once

#include "engine/engine.h"
#include "game/world/WallKind.h"

class TTrigger : public engine::Component {
 public:
  墙体类型 m_墙体类型 = 墙体类型::水平;  // what the volume does
  int 水平加速方向 = 1;                  // a side booster throws towards world +x (1) or -x (-1)

  void on_trigger_enter(engine::GameObject& other) override;
  void on_trigger_exit(engine::GameObject& other) override;
};

void RegisterTTrigger(engine::Registry& registry);

#include "game/world/TTrigger.h"

#include <cmath>

#include "engine/registry.h"
#include "game/world/world_internal.h"

using world_internal::LeadController;

void TTrigger::on_trigger_enter(engine::GameObject& other) {
  Controller* c = LeadController(other);
  if (!c) return;
  switch (m_墙体类型) {
    case 墙体类型::垂直加速:
      c->垂直加速();
      break;
    case 墙体类型::水平加速:
      // The booster points along a world axis; the controller counts in the level's frame.
      c->水平加速(水平加速方向 * Game::TimeRunDic());
      break;
    case 墙体类型::垂直:
      // Speeds in steps of 0.25 come out as 0, 2.5, 5 or 7.5 the way the lead animal was going.
      c->Speed.x = std::fmod(c->Speed.x, 1.0f) * 10;
      c->CanSprint = false;
      break;
    case 墙体类型::水平:
      break;
  }
}

void TTrigger::on_trigger_exit(engine::GameObject& other) {
  Controller* c = LeadController(other);
  if (c && m_墙体类型 == 墙体类型::垂直) c->CanSprint = true;
}

void RegisterTTrigger(engine::Registry& registry) {
  registry.add<TTrigger>("TTrigger")
      .field("m_墙体类型", &TTrigger::m_墙体类型)
      .field("水平加速方向", &TTrigger::水平加速方向);
}

// A solid surface of the level: tells the lead animal's controller that it stands on a floor, bumps
// a ceiling or runs into a wall, since the controller moves by its own speeds and not by forces.
#pragma once

#include "engine/engine.h"
#include "game/world/WallKind.h"

class TCollision : public engine::Component {
 public:
  墙体类型 m_墙体类型 = 墙体类型::水平;  // floor or ceiling, or wall

  void on_contact_enter(const engine::Collision& collision) override;
  void on_contact_stay(const engine::Collision& collision) override;
  void on_contact_exit(const engine::Collision& collision) override;
};

void RegisterTCollision(engine::Registry& registry);

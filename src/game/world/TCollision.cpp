/*
 * Turns the lead animal's contacts with walls and floors into changes of speed, gravity and jump
 * count. Enter handles wall hits and landings, stay holds speed at zero during the contact, and
 * exit brings gravity back. The controller's Collision count ties enter and exit together across
 * several surfaces.
 */
#include "game/world/TCollision.h"

#include "engine/registry.h"
#include "game/player/AnimationCtr.h"
#include "game/player/Information.h"
#include "game/world/world_internal.h"

using world_internal::LeadController;

namespace {
int MaxJumpNum(const Controller& c) {
  const Information* info = c.game_object().get<Information>();
  return info ? info->MaxJumpNum : 1;
}
}  // namespace

void TCollision::on_contact_enter(const engine::Collision& collision) {
  Controller* c = collision.other ? LeadController(*collision.other) : nullptr;
  if (!c) return;
  if (m_墙体类型 == 墙体类型::垂直) {
    c->Speed.x = 0;
    // A wall hands back one jump, and the count is published again either way.
    c->SetJumpNum(c->JumpNum != MaxJumpNum(*c) ? c->JumpNum + 1 : c->JumpNum);
    return;
  }
  if (m_墙体类型 != 墙体类型::水平) return;
  // Counted before the ceiling test, because on_contact_exit subtracts for ceilings too.
  c->Collision += 1;
  float above = transform().position().y - c->transform().position().y;
  // The sign of TimeRunDic swaps which side counts as the ceiling. A surface at y 3 over an animal
  // at y 1 gives 2, a ceiling at TimeRunDic 1 and a floor at -1.
  if (above * float(Game::TimeRunDic()) > 0) return;  // a ceiling
  // Negative when Speed.y and G have opposite signs, which counts as landing. With G already 0, as
  // on stepping from one floor to the next, neither branch runs.
  float p = c->Speed.y * float(c->G);
  if (p < 0) {
    c->Speed.y = 0;
    c->G = 0;
    c->SetJumpNum(MaxJumpNum(*c));
    if (auto* anim = c->game_object().get<AnimationCtr>()) anim->PlayAnimation("Jump_end", -1);
  } else if (p > 0) {
    c->Speed.y = 0;
  }
}

void TCollision::on_contact_stay(const engine::Collision& collision) {
  Controller* c = collision.other ? LeadController(*collision.other) : nullptr;
  if (!c) return;
  if (m_墙体类型 == 墙体类型::垂直) {
    // In the air the lead animal can neither push into a wall nor slide along it.
    if (c->G != 0) {
      c->SpeedAddNum = 0;
      c->Speed.x = 0;
    }
  } else if (m_墙体类型 == 墙体类型::水平) {
    c->Speed.y = 0;
  }
}

void TCollision::on_contact_exit(const engine::Collision& collision) {
  Controller* c = collision.other ? LeadController(*collision.other) : nullptr;
  if (!c || m_墙体类型 != 墙体类型::水平) return;
  c->Collision -= 1;
  // Gravity returns only with the last surface: leaving one of two touching floors takes the count
  // from 2 to 1 and G stays 0.
  if (c->Collision == 0) c->G = 1;
}

void RegisterTCollision(engine::Registry& registry) {
  registry.add<TCollision>("TCollision").field("m_墙体类型", &TCollision::m_墙体类型);
}

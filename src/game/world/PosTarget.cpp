/*
 * Redirects walking enemies to the next marker for as long as they stay in this trigger; with
 * NextPos unset, their present target is left alone.
 */
#include "game/world/PosTarget.h"

#include "engine/registry.h"
#include "game/enemies/AIMove.h"

void PosTarget::on_trigger_stay(engine::GameObject& other) {
  if (other.tag() != "Enemy") return;
  engine::GameObject* next = NextPos.get();
  if (!next) return;
  AIMove* follower = other.get<AIMove>();
  if (!follower || follower->CanFly) return;  // flyers ignore markers
  follower->SetTareget(next->ref());
}

void RegisterPosTarget(engine::Registry& registry) {
  registry.add<PosTarget>("PosTarget").field("NextPos", &PosTarget::NextPos);
}

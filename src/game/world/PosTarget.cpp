#include "game/world/PosTarget.h"

#include "engine/registry.h"

namespace {
// The enemies' path follower is reached by its registered name, so that the level's markers do not
// depend on the enemy code: "AIMove" with a "CanFly" field and a "SetTareget(target)" operation.
const char* const kFollower = "AIMove";
}  // namespace

void PosTarget::on_trigger_stay(engine::GameObject& other) {
  if (other.tag() != "Enemy") return;
  engine::GameObject* next = NextPos.get();
  if (!next) return;
  engine::Registry& registry = engine().registry();
  const engine::TypeInfo* follower = registry.find(kFollower);
  if (!follower) return;
  for (auto& component : other.components()) {
    if (!follower->is(*component)) continue;
    const engine::FieldInfo* can_fly = follower->field("CanFly");
    if (can_fly && can_fly->get(*component) == engine::Json(true)) return;  // flyers ignore markers
    registry.call(*component, "SetTareget", engine::Json::array({engine::Json{{"id", next->instance_id()}}}),
                  {});
    return;
  }
}

void RegisterPosTarget(engine::Registry& registry) {
  registry.add<PosTarget>("PosTarget").field("NextPos", &PosTarget::NextPos);
}

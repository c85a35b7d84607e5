/*
 * Converts the two prop enums to and from JSON and finds the colliders a prop can act on. The
 * search turns Target into a layer name, then into a mask for a sphere overlap centred on the
 * prop.
 */
#include "game/world/PropTrigger.h"

#include "engine/named_enum.h"
#include "engine/physics/physics.h"
#include "engine/registry.h"

namespace engine {

// The name lists follow the enum's numeric order, index 0 being "Enemy"; both directions must list
// the same names in the same order.
Json Codec<目标对象>::to_json(目标对象 v) { return enum_to_json(int(v), {"Enemy", "MainPlayer"}); }
目标对象 Codec<目标对象>::from_json(const Json& j, const RefContext&) {
  return 目标对象(enum_from_json(j, {"Enemy", "MainPlayer"}, "prop target"));
}
Json Codec<生效类型>::to_json(生效类型 v) { return enum_to_json(int(v), {"瞬时", "持续"}); }
生效类型 Codec<生效类型>::from_json(const Json& j, const RefContext&) {
  return 生效类型(enum_from_json(j, {"瞬时", "持续"}, "prop effect type"));
}

}  // namespace engine

// Whatever is not MainPlayer falls to "Enemy", so a new target needs a branch here as well as a
// name in the codec.
const char* TargetLayerName(目标对象 target) {
  return target == 目标对象::MainPlayer ? "MainPlayer" : "Enemy";
}

std::vector<engine::Collider*> PropTrigger::GetColliders() const {
  return engine::Physics::overlap_sphere_colliders(transform().position(), 生效半径,
                                                   engine().layers().mask({TargetLayerName(Target)}));
}

void RegisterPropTrigger(engine::Registry& registry) {
  registry.add<PropTrigger>("PropTrigger")
      .field("Target", &PropTrigger::Target)
      .field("OperantType", &PropTrigger::OperantType)
      .field("生效半径", &PropTrigger::生效半径, 0, 1000)
      .field("PropID", &PropTrigger::PropID)
      .field("Duration", &PropTrigger::Duration)
      .field("SoundName", &PropTrigger::SoundName)
      .field("EffectName", &PropTrigger::EffectName);
}

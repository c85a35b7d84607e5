// A prop lying in the level (a health or experience bag, a landmine, a damage area): whom it looks
// for, how far, what it does to them and for how many one-second ticks it stays. The prop registry
// runs it; content sets everything but the ticks left.
#pragma once

#include <string>
#include <vector>

#include "engine/codec.h"
#include "engine/engine.h"

namespace engine {
class Collider;
}

// Whom a prop acts on; the name is also the physics layer searched.
enum class 目标对象 { Enemy = 0, MainPlayer = 1 };
// When a prop acts: once, when its ticks run out (瞬时), or on every tick (持续).
enum class 生效类型 { 瞬时 = 0, 持续 = 1 };

namespace engine {
// Content writes the names ("Enemy", "持续") or the numbers.
template <>
struct Codec<目标对象> {
  static Json to_json(目标对象 v);
  static 目标对象 from_json(const Json& j, const RefContext&);
};
template <>
struct Codec<生效类型> {
  static Json to_json(生效类型 v);
  static 生效类型 from_json(const Json& j, const RefContext&);
};
}  // namespace engine

class PropTrigger : public engine::Component {
 public:
  目标对象 Target = 目标对象::Enemy;      // the layer searched for targets
  生效类型 OperantType = 生效类型::瞬时;  // once when the ticks run out, or on every tick
  float 生效半径 = 0;                     // radius of the search around the prop, world units
  int PropID = 0;                         // which effect (the record of the "Prop" table)
  int Duration = -1;                      // ticks (seconds) left; a negative count never runs out
  std::string SoundName;                  // clip "Sound/" + name played when the prop acts; "" for none
  std::string EffectName;                 // effect "Prefab/Effect/" + name left where it acts; "" for none

  // Every collider on the target layer within the radius of the prop's position.
  std::vector<engine::Collider*> GetColliders() const;
};

// Names of the target enumeration's values, as content and layers write them.
const char* TargetLayerName(目标对象 target);

void RegisterPropTrigger(engine::Registry& registry);

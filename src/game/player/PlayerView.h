// An instant ray attack: every enemy on a horizontal line towards the side of a reference point takes
// the lead animal's attack damage.
#pragma once

#include <cstdint>

#include "engine/engine.h"

class PlayerView : public engine::Component {
 public:
  uint32_t Lay = 0;                         // layer mask the ray hits
  engine::Ref<engine::GameObject> Target;   // only its x is used: the side the ray runs to
  float 射线长度 = 0;                       // ray length, world units

  // `Damage` is not used: each enemy takes the lead animal's AttackDamage.
  void AddDamageToEnemy(float Damage);
};

void RegisterPlayerView(engine::Registry& registry);

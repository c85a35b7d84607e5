// Tells the player manager where the lead animal's muzzle is.
#pragma once

#include "engine/engine.h"

class Weapon : public engine::Component {
 public:
  engine::Ref<engine::GameObject> GunPos;  // the muzzle point on the model

  void on_create() override;
};

void RegisterWeapon(engine::Registry& registry);

// The sound of a shot leaving the gun, carried by a projectile template so that each kind of shot
// sounds its own way.
#pragma once

#include <string>

#include "engine/engine.h"

class ShotSound : public engine::Component {
 public:
  std::string SoundName;  // clip "Sound/" + name, played when the projectile is made; "" for none

  void on_create() override;
};

void RegisterShotSound(engine::Registry& registry);

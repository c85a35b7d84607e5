// A free-flying object of the level (a bird, a cloud): it drifts at a constant velocity.
#pragma once

#include "engine/engine.h"

// A label set with the level; nothing reads it.
enum class FlyerType { Bullet = 0, Prop = 1 };

class Flyer : public engine::Component {
 public:
  FlyerType flyerType = FlyerType::Bullet;
  engine::Vec3 Speed{};  // world units per second; all three axes turn round under flipped gravity

  void on_start() override;
};

void RegisterFlyer(engine::Registry& registry);

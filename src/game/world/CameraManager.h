// The level camera's follower: it holds the lead animal inside a band 2 units either side of the
// camera, eases up and down towards it, and drives the parallax of the scenery layers.
#pragma once

#include "engine/engine.h"

class CameraManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MainPlayer;  // the lead animal, fetched again whenever it is missing
  float time = 0.5f;                           // easing time constant, seconds

  void on_start() override;
  void on_fixed_step() override;

 private:
  void ChangeX(engine::Vec3 player, bool moving, float dt);
  void ChangeY(engine::Vec3 player, bool moving, float dt);
};

void RegisterCameraManager(engine::Registry& registry);

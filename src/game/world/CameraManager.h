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
  void on_destroy() override;

 private:
  // After a fall out of the level the lead animal is back at the origin: the camera and the layers
  // go back to the level's start, so the picture is the one the level began with.
  void FallOut();
  void ChangeX(engine::Vec3 player, bool moving, float dt);
  void ChangeY(engine::Vec3 player, bool moving, float dt);

  engine::Vec3 start_{};  // the camera's place when the level began
};

void RegisterCameraManager(engine::Registry& registry);

// On a rendering camera: after the camera has drawn the frame, the picture goes to the screen
// through the death effect's material while EffectManager asks for it, and unchanged otherwise.
#pragma once

#include "engine/engine.h"

class CameraEffect : public engine::Component {
 public:
  // Late in the frame, after everything that may switch the effect and just before the drawing.
  void on_late_frame() override;
};

void RegisterCameraEffect(engine::Registry& registry);

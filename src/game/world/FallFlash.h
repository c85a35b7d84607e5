// The fall out of the level, seen and heard: when the lead animal is put back after falling out,
// the screen flashes in the image's colour and fades back to the level, and the fall sounds.
#pragma once

#include <string>

#include "engine/engine.h"

namespace engine {
class Image;
}

class FallFlash : public engine::Component {
 public:
  engine::Ref<engine::Image> image;  // a full-screen image on this object; its alpha shows the flash
  float Peak = 0.85f;                // alpha right after the fall, 0 to 1
  float Seconds = 0.6f;              // game time the flash takes to fade away
  std::string Sound = "Fall";        // the clip under "Sound/", played on the lead animal

  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_destroy() override;

 private:
  void FallOut();
  void SetAlpha(float a);

  float left_ = 0;  // seconds of the fade still to run
};

void RegisterFallFlash(engine::Registry& registry);

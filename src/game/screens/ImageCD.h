// The cooldown overlay of the sprint and active-skill buttons: its fill shows the part of the
// cooldown still to run, on game time.
#pragma once

#include "engine/engine.h"
#include "game/core/Cooldown.h"

namespace engine {
class Image;
}

class ImageCD : public engine::Component, public Cooldown {
 public:
  engine::Ref<engine::Image> image;  // the button's overlay, filled by the share still to run
  float NeedCD = 0;                  // seconds of game time left; 0 is ready
  float MaxCd = 1;                   // seconds the current cooldown lasts

  void on_create() override;
  void on_start() override;
  void on_frame() override;
  // Starts a cooldown of `Max` seconds.
  void ResetCd(float Max) override;
  bool CanDo() const override { return NeedCD == 0; }

 private:
  void SetFill(float f);
};

void RegisterImageCD(engine::Registry& registry);

// The settings screen, also the pause screen of a level: music and effect volumes, back, and inside
// a level the button that ends the run.
#pragma once

#include "engine/engine.h"

namespace engine {
class Slider;
}

class SetView : public engine::Component {
 public:
  engine::Ref<engine::Slider> Bgslider;      // music volume, 0 to 1
  engine::Ref<engine::Slider> Effectslider;  // effect volume, 0 to 1
  engine::Ref<engine::GameObject> Home;      // the go-home button, shown only inside a level

  void on_start() override;
  void SetBgVlu(float value);
  void SetEffectVlu(float value);
  // Closes the screen and lets the game run again.
  void Back();
  void GoHome();
};

void RegisterSetView(engine::Registry& registry);

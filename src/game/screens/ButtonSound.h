// The sound of a screen button: a click on the button of its object plays the clip.
#pragma once

#include <string>

#include "engine/engine.h"

class ButtonSound : public engine::Component {
 public:
  std::string Clip = "Click";  // clip under "Sound/"

  void on_start() override;
};

void RegisterButtonSound(engine::Registry& registry);

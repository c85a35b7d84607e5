// The touch and keyboard input of the level: which buttons are held. Filled in by the input work.
#pragma once

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class InputManager : public ManagerBase<InputManager> {
 public:
  bool IsTouch = false;            // a drag on the drag area is in progress
  engine::Vec2 TouchPosition{};    // the dragging finger, screen pixels
  bool RightDown = false;          // button code 0 held
  bool LeftDown = false;           // button code 1 held
  bool FireDown = false;           // button code 2 (fire) held
  void on_start() override;

 private:
  void GameOver();
};

void RegisterInputManager(engine::Registry& registry);

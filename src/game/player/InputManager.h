// The held state of the level's buttons, turned into movement once per physics step.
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
  void on_fixed_step() override;

  void Run(int direction);
  void Stop();
  void Jump();
  void Sprint();

 private:
  void StartChangeLevel();
};

void RegisterInputManager(engine::Registry& registry);

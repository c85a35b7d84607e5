// The touch and keyboard input of the level: which buttons are held. Filled in by the input work.
#pragma once

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class InputManager : public ManagerBase<InputManager> {
 public:
  void on_start() override;

 private:
  void GameOver();
};

void RegisterInputManager(engine::Registry& registry);

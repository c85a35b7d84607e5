// Music and sound effects at the saved volumes.
#pragma once

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class SoundManager : public ManagerBase<SoundManager> {
 public:
  void on_start() override;

 private:
  void GameOver();
};

void RegisterSoundManager(engine::Registry& registry);

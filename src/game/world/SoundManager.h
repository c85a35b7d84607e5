// Music and sound effects at the saved volumes.
#pragma once

#include <string>

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class SoundManager : public ManagerBase<SoundManager> {
 public:
  void on_start() override;
  // Plays a one-shot effect on the object; a new effect cuts the one still playing there.
  void PlayAudioEffect(engine::Ref<engine::GameObject> game, const std::string& audioEffectName);
  // The last effect asked for (tests and the console).
  std::string LastEffect;

 private:
  void GameOver();
};

void RegisterSoundManager(engine::Registry& registry);

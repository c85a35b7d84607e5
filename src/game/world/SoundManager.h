// Music and sound effects at the saved volumes: one looping music track, and one effect source per
// object that makes a sound, added the first time it does. Clips come from "Sound/" and are cached.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

namespace engine {
class AudioSource;
}

class SoundManager : public ManagerBase<SoundManager> {
 public:
  std::map<std::string, std::string> SoundDic;           // clip name -> resource path ("" when missing)
  std::map<int, engine::Ref<engine::AudioSource>> AllSound;  // effect source of each object, by its id
  float EffectVolume = 1;                                 // 0 to 1, from the save record
  float BgVolume = 1;                                     // 0 to 1, from the save record

  void on_start() override;

  // Plays "Sound/<audioName>" as looping music from its start.
  void PlayBGaudio(const std::string& audioName);
  void PauseBgSound();
  // Plays a one-shot effect on the object; a new effect cuts the one still playing there.
  void PlayAudioEffect(engine::Ref<engine::GameObject> game, const std::string& audioEffectName);
  // Plays a one-shot effect that belongs to no object, for a thing that goes the moment it makes
  // its sound (a shot that lands): it sounds to its end on one of a few voices of the manager's own,
  // the one idle or, with all busy, the one started longest ago.
  void PlayLooseEffect(const std::string& audioEffectName);
  void SetEffectVlu(float f);
  void SetBgVlu(float f);
  float GetBgVlu() const { return BgVolume; }
  float GetEffectVlu() const { return EffectVolume; }

 private:
  void GameOver();
  const std::string& Clip(const std::string& name);
  std::vector<engine::Ref<engine::AudioSource>> loose_;  // the voices of PlayLooseEffect
  size_t next_loose_ = 0;                                // the next one to cut when all are busy
};

void RegisterSoundManager(engine::Registry& registry);

#include "game/world/SoundManager.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

void SoundManager::on_start() {
  if (IsInstance()) EventManager::AddEvent(Events::GameOver, this, &SoundManager::GameOver);
}

void SoundManager::GameOver() {}

void SoundManager::PlayAudioEffect(engine::Ref<engine::GameObject> game, const std::string& audioEffectName) {
  if (!game) return;
  LastEffect = audioEffectName;
}

void RegisterSoundManager(engine::Registry& registry) {
  registry.add<SoundManager>("SoundManager")
      .singleton(&SoundManager::instance)
      .field("LastEffect", &SoundManager::LastEffect)
      .op("PlayAudioEffect", &SoundManager::PlayAudioEffect);
}

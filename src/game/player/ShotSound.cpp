#include "game/player/ShotSound.h"

#include "engine/registry.h"
#include "game/player/PlayerManager.h"
#include "game/world/SoundManager.h"

// The sound plays at the lead animal's muzzle rather than on the shot itself: a shot that hits at
// once is removed in the same frame and would cut its own sound off.
void ShotSound::on_create() {
  if (SoundName.empty() || !SoundManager::instance) return;
  engine::Ref<engine::GameObject> at = game_object().ref();
  if (PlayerManager::instance && PlayerManager::instance->GunPosition.get())
    at = PlayerManager::instance->GunPosition;
  SoundManager::instance->PlayAudioEffect(at, SoundName);
}

void RegisterShotSound(engine::Registry& registry) {
  registry.add<ShotSound>("ShotSound").field("SoundName", &ShotSound::SoundName);
}

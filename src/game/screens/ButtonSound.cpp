#include "game/screens/ButtonSound.h"

#include "engine/registry.h"
#include "engine/ui/button.h"
#include "game/world/SoundManager.h"

void ButtonSound::on_start() {
  auto* button = game_object().get<engine::Button>();
  if (!button) return;
  engine::Ref<ButtonSound> self = ref<ButtonSound>();
  button->add_click_listener([self] {
    ButtonSound* sound = self.get();
    // The press that closes a screen still sounds: the clip plays on the sound manager's object.
    if (sound && SoundManager::instance)
      SoundManager::instance->PlayAudioEffect(SoundManager::instance->game_object().ref(), sound->Clip);
  });
}

void RegisterButtonSound(engine::Registry& registry) {
  registry.add<ButtonSound>("ButtonSound").field("Clip", &ButtonSound::Clip);
}

/*
 * Connects the settings controls to the sound, UI and game managers. Starting copies the current
 * volumes into the sliders, and SetBgVlu and SetEffectVlu pass new values back to SoundManager.
 * Managers are checked for null before use, so a missing one leaves its step undone.
 */
#include "game/screens/SetView.h"

#include "engine/registry.h"
#include "engine/ui/slider.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/world/SoundManager.h"

void SetView::on_start() {
  if (SoundManager* sound = SoundManager::instance) {
    // Set without notifying, so that filling in the sliders does not count as a change of volume.
    if (engine::Slider* s = Bgslider.get()) s->set_value_without_notify(sound->BgVolume);
    if (engine::Slider* s = Effectslider.get()) s->set_value_without_notify(sound->EffectVolume);
  }
  if (engine::GameObject* h = Home.get()) h->set_active(engine().active_scene() != "Start");
}

void SetView::SetBgVlu(float value) {
  if (SoundManager::instance) SoundManager::instance->SetBgVlu(value);
}

void SetView::SetEffectVlu(float value) {
  if (SoundManager::instance) SoundManager::instance->SetEffectVlu(value);
}

void SetView::Back() {
  if (UIManager::instance) UIManager::instance->Close("SetViewUI");
  // Set to 1 outright, whatever the scale was before, and even without a UIManager.
  engine().time().time_scale = 1;
}

void SetView::GoHome() {
  if (MainManager::instance) MainManager::instance->GameOver();
}

void RegisterSetView(engine::Registry& registry) {
  registry.add<SetView>("SetView")
      .field("Bgslider", &SetView::Bgslider)
      .field("Effectslider", &SetView::Effectslider)
      .field("Home", &SetView::Home)
      .op("SetBgVlu", &SetView::SetBgVlu)
      .op("SetEffectVlu", &SetView::SetEffectVlu)
      .op("Back", &SetView::Back)
      .op("GoHome", &SetView::GoHome);
}

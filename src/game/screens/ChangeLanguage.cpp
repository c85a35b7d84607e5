/*
 * Pressing the button hands its language to DataManager, and the look is redrawn from the
 * LanguageChange event, not by the press itself. Show compares the saved language with the
 * button's own, so a single event updates both the button that loses the choice and the one that
 * gains it.
 */
#include "game/screens/ChangeLanguage.h"

#include "engine/registry.h"
#include "engine/ui/image.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

void ChangeLanguage::on_start() {
  EventManager::AddEvent(Events::LanguageChange, this, &ChangeLanguage::Show);
  // The event only reports later changes, so the first look is drawn here.
  Show();
}

void ChangeLanguage::on_destroy() { EventManager::RemoveEvent(Events::LanguageChange, this, &ChangeLanguage::Show); }

void ChangeLanguage::SetLanguage() {
  if (DataManager::instance) DataManager::instance->SetLanguage(languageType);
}

void ChangeLanguage::Show() {
  bool chosen = DataManager::instance && DataManager::instance->GetData().LanguageType == languageType;
  if (auto* image = game_object().get<engine::Image>()) {
    const std::string& art = chosen ? ChosenSprite : OtherSprite;
    if (!art.empty()) image->set_sprite(art);
  }
  if (engine::GameObject* check = Check.get()) check->set_active(chosen);
}

void RegisterChangeLanguage(engine::Registry& registry) {
  registry.add<ChangeLanguage>("ChangeLanguage")
      .field("languageType", &ChangeLanguage::languageType)
      .field("ChosenSprite", &ChangeLanguage::ChosenSprite)
      .field("OtherSprite", &ChangeLanguage::OtherSprite)
      .field("Check", &ChangeLanguage::Check)
      .op("SetLanguage", &ChangeLanguage::SetLanguage);
}

/*
 * Writes the text of record Id to the object's text component at the start and again on
 * LanguageChange, leaving the choice of language to LanguageManager::GetText.
 */
#include "game/screens/Language.h"

#include "engine/registry.h"
#include "engine/ui/text.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/screens/LanguageManager.h"

void Language::on_start() {
  if (auto* t = game_object().get<engine::Text>()) text = t->ref<engine::Text>();
  LanguageChange();
  EventManager::AddEvent(Events::LanguageChange, this, &Language::LanguageChange);
}

void Language::on_destroy() { EventManager::RemoveEvent(Events::LanguageChange, this, &Language::LanguageChange); }

void Language::LanguageChange() {
  // An object without a text component leaves the ref empty, and the change is skipped.
  if (engine::Text* t = text.get()) t->text = LanguageManager::GetText(Id);
}

void RegisterLanguage(engine::Registry& registry) {
  registry.add<Language>("Language").field("Id", &Language::Id).op("LanguageChange", &Language::LanguageChange);
}

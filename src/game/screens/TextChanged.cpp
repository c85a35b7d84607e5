/*
 * Shows a value that arrives as ready-made text. Starting finds the text on its own object, lets
 * Init write the current value, then subscribes to the event named by TextId. Ids other than
 * "Diamond" and "JumpNum" get no first value and keep the text they have until an event comes.
 */
#include "game/screens/TextChanged.h"

#include "engine/registry.h"
#include "engine/ui/text.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/core/GameLookups.h"

void TextChanged::on_start() {
  if (auto* t = game_object().get<engine::Text>()) text = t->ref<engine::Text>();
  Init();
  // A copy, because RemoveEvent has to name the event subscribed here even if TextId changes
  // later.
  subscribed = TextId;
  if (!subscribed.empty()) EventManager::AddEvent(subscribed, this, &TextChanged::TextChange);
}

void TextChanged::on_destroy() {
  if (!subscribed.empty()) EventManager::RemoveEvent(subscribed, this, &TextChanged::TextChange);
}

void TextChanged::Init() {
  if (TextId == "Diamond" && DataManager::instance) {
    TextChange(std::to_string(DataManager::instance->GetDiamondNum()));
  } else if (TextId == "JumpNum") {
    if (Information* info = Game::LeadInformation()) TextChange(std::to_string(info->MaxJumpNum));
  }
}

void TextChanged::TextChange(const std::string& a) {
  if (engine::Text* t = text.get()) t->text = a;
}

void RegisterTextChanged(engine::Registry& registry) {
  registry.add<TextChanged>("TextChanged")
      .field("TextId", &TextChanged::TextId)
      .op("Init", &TextChanged::Init)
      .op("TextChange", &TextChanged::TextChange);
}

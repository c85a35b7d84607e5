/*
 * Keeps a text in step with the diamond balance. Starting shows the balance as it is and
 * subscribes to the Diamond event; later events either set the text at once or start a roll, which
 * on_frame advances and writes out while the number changes. NumberRoll holds the state between
 * frames.
 */
#include "game/screens/MoneyChange.h"

#include <cstdlib>

#include "engine/registry.h"
#include "engine/ui/text.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

void MoneyChange::on_start() {
  if (!MoneyNum)
    if (auto* t = game_object().get<engine::Text>()) MoneyNum = t->ref<engine::Text>();
  int balance = DataManager::instance ? DataManager::instance->GetDiamondNum() : 0;
  roll_.Start(balance, balance, 0);
  Show(std::to_string(balance));
  EventManager::AddEvent(Events::Diamond, this, &MoneyChange::DiamondChange);
}

void MoneyChange::on_destroy() { EventManager::RemoveEvent(Events::Diamond, this, &MoneyChange::DiamondChange); }

void MoneyChange::DiamondChange(const std::string& a) {
  char* end = nullptr;
  long long v = std::strtoll(a.c_str(), &end, 10);
  if (RollSeconds <= 0 || end == a.c_str() || *end != '\0') {
    // Shown as it came: the event's text is the balance.
    roll_.Start(v, v, 0);
    Show(a);
    return;
  }
  // A change in mid-roll goes on from the number then shown. From 10 to 20 over 1 second, half a
  // second in shows 10 + round(10 * 0.75) = 18.
  roll_.To(v, RollSeconds);
}

void MoneyChange::on_frame() {
  if (roll_.Advance(engine().time().unscaled_delta)) Show(roll_.Text());
}

void MoneyChange::Show(const std::string& s) {
  if (engine::Text* t = MoneyNum.get()) t->text = s;
}

void RegisterMoneyChange(engine::Registry& registry) {
  registry.add<MoneyChange>("MoneyChange")
      .field("MoneyNum", &MoneyChange::MoneyNum)
      .field("RollSeconds", &MoneyChange::RollSeconds)
      .op("DiamondChange", &MoneyChange::DiamondChange);
}

/*
 * Draws the lead animal's health and experience and a boss's health from signals of the
 * EventManager. Each handler reads the current Information and sets fills and texts, so a signal
 * carries no value except the boss's fill. A health change also raises NeedSlow, which a repeating
 * timer picks up to draw the trailing bar after the real one.
 */
#include "game/screens/InformationView.h"

#include <cmath>
#include <string>

#include "engine/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/player/Information.h"
#include "game/core/GameLookups.h"

namespace {
// The trailing bar starts a second after the panel and then takes a step every tenth of a second.
constexpr float kSlowBarFirst = 1.0f;
constexpr float kSlowBarEvery = 0.1f;
// Ten steps a tenth of a second apart: a catch-up takes about one second.
constexpr int kSlowBarSteps = 10;

Information* Lead() { return Game::LeadInformation(); }

// Gives an empty reference when the bar, the child or its Text is missing; the handlers then skip
// that label.
engine::Ref<engine::Text> TextUnder(const engine::Ref<engine::Image>& bar, const char* name) {
  engine::Image* image = bar.get();
  if (!image) return {};
  engine::Transform* t = image->transform().find(name);
  engine::Text* text = t ? t->game_object().get<engine::Text>() : nullptr;
  return text ? text->ref<engine::Text>() : engine::Ref<engine::Text>{};
}

void Fill(const engine::Ref<engine::Image>& image, float f) {
  if (engine::Image* i = image.get()) i->fill_amount = f;
}
}  // namespace

void InformationView::on_create() {
  EventManager::AddEvent(Events::BloodChange, this, &InformationView::ChangeBlood);
  EventManager::AddEvent(Events::ExpChange, this, &InformationView::ExpChange);
  EventManager::AddEvent(Events::BossBloodChange, this, &InformationView::BossBloodChange);
  StartLV = TextUnder(ExpBar, "StartLevel");
  EndLV = TextUnder(ExpBar, "EndLevel");
}

void InformationView::on_start() {
  // Both are called once by hand, so the panel has values before the first signal arrives.
  ChangeBlood();
  ExpChange();
  every(kSlowBarEvery, [this] { ChangeSlowBar(); }, kSlowBarFirst);
}

void InformationView::on_destroy() {
  // Must mirror the subscriptions in on_create, or a later signal could reach a destroyed panel.
  EventManager::RemoveEvent(Events::BloodChange, this, &InformationView::ChangeBlood);
  EventManager::RemoveEvent(Events::ExpChange, this, &InformationView::ExpChange);
  EventManager::RemoveEvent(Events::BossBloodChange, this, &InformationView::BossBloodChange);
}

void InformationView::ChangeBlood() {
  Information* info = Lead();
  if (!info) return;
  // A full health of 0 gives an empty bar instead of a division by zero.
  Fill(BloodBar, info->MaxBlood != 0 ? info->bloodvolume / info->MaxBlood : 0);
  if (engine::Text* t = BloodText.get())
    t->text = std::to_string(int(std::trunc(info->bloodvolume))) + "/" + std::to_string(int(std::trunc(info->MaxBlood)));
  // Also set when health rises: the trailing bar then climbs to the new fill.
  NeedSlow = true;
}

void InformationView::ExpChange() {
  Information* info = Lead();
  if (!info) return;
  if (engine::Text* t = StartLV.get()) t->text = "LV" + std::to_string(info->LV);
  if (engine::Text* t = EndLV.get()) t->text = "LV" + std::to_string(info->LV + 1);
  Fill(ExpBar, float(info->Exp) / float(Information::ExpToPass(info->LV)));
}

void InformationView::BossBloodChange(float f) {
  if (engine::Image* i = BossBar.get()) {
    // The bar shows with what holds it on the panel: its frame is drawn under the fill.
    for (engine::Transform* t = &i->game_object().transform(); t && &t->game_object() != &game_object();
         t = t->parent())
      t->game_object().set_active(true);
    i->fill_amount = f;
  }
}

void InformationView::ChangeSlowBar() {
  if (!NeedSlow) return;
  engine::Image* slow = SlowBloodBar.get();
  engine::Image* blood = BloodBar.get();
  if (slow && blood) {
    float s = slow->fill_amount, b = blood->fill_amount;
    // Dividing by the steps left makes equal steps: from 1.0 to 0.5 the first takes 0.5 / 10,
    // giving 0.95, the second 0.45 / 9, giving 0.90. The last divides by 1 and lands on the health
    // bar. A health change midway keeps the count, so the remaining steps share the new gap.
    slow->fill_amount = s - (s - b) / float(SlowBarNeedNum);
  }
  if (--SlowBarNeedNum == 0) {
    NeedSlow = false;
    SlowBarNeedNum = kSlowBarSteps;
  }
}

// Moves the fill alone: the numbers and NeedSlow stay, and the next ChangeBlood with a lead animal
// overwrites it.
void InformationView::SetBloodBar(float fill) { Fill(BloodBar, fill); }

void RegisterInformationView(engine::Registry& registry) {
  registry.add<InformationView>("InformationView")
      .field("BloodBar", &InformationView::BloodBar)
      .field("SlowBloodBar", &InformationView::SlowBloodBar)
      .field("ExpBar", &InformationView::ExpBar)
      .field("BossBar", &InformationView::BossBar)
      .field("BloodText", &InformationView::BloodText)
      .field("SlowBarNeedNum", &InformationView::SlowBarNeedNum)
      .field("NeedSlow", &InformationView::NeedSlow)
      .op("ChangeBlood", &InformationView::ChangeBlood)
      .op("ExpChange", &InformationView::ExpChange)
      .op("BossBloodChange", &InformationView::BossBloodChange)
      .op("ChangeSlowBar", &InformationView::ChangeSlowBar)
      .op("SetBloodBar", &InformationView::SetBloodBar);
}

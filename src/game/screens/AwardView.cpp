/*
 * Pays out the end of a level in one pass when the screen starts, then animates the result.
 * on_create draws the animal; on_start adds it to the tail, pays diamonds and experience, raises
 * the level counter and starts the slow-down. on_frame rolls the shown numbers on unscaled time,
 * since the time scale is on its way to 0. NextLV and GoHome put the scale back to 1.
 */
#include "game/screens/AwardView.h"

#include <algorithm>

#include "engine/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameLookups.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/PublicFunction.h"
#include "game/screens/LanguageManager.h"
#include "game/skills/TailManager.h"
#include "game/world/SoundManager.h"

namespace {
// The animals that an award can bring.
constexpr int kFirstAnimal = 1, kLastAnimal = 22;
// The slow-down: a tenth off the time scale every tenth of a second of game time.
constexpr float kSlowStep = 0.1f;
constexpr float kSlowEvery = 0.1f;
}  // namespace

void AwardView::on_create() {
  // The upper bound is exclusive, hence the + 1 that lets 22 be drawn.
  RandomId = engine().random().range(kFirstAnimal, kLastAnimal + 1);
  if (UIManager::instance) {
    UIManager::instance->SetVisiable("MainViewUI", false);
    UIManager::instance->SetVisiable("InformationViewUI", false);
  }
}

void AwardView::on_start() {
  MainManager* flow = MainManager::instance;
  DataManager* data = DataManager::instance;
  int LV = flow ? flow->LV : 1;
  if (TailManager* tail = Game::LeadTail()) tail->AddTail(RandomId);

  ConfigRecord record = ConfigManager::GetConfigById("Animals", RandomId);
  if (engine::Image* i = Icon.get()) i->sprite = "Image/Icon/" + record.GetString("Animal");
  if (engine::Image* k = Kuang.get()) k->color = PublicFunction::GetColor(record.GetInt("Level"));
  if (engine::Text* t = PassiveSkill.get()) t->text = LanguageManager::GetText(record.GetInt("PassiveDescribe"));

  // With LV 5 and a run direction of -1, F is 10; if HaveMaxLV is 5 or less, 5 more are paid and
  // paid_ becomes 15.
  int F = 0;
  if (Game::TimeRunDic() < 0) {
    F = 2 * LV;
    if (data) data->DiamondChange(F);
  }
  paid_ = F;
  if (data) {
    ::SaveData& save = data->GetData();
    if (LV >= save.HaveMaxLV) {
      // A record level pays the level's number on top; the screen shows all it paid.
      save.HaveMaxLV = std::max(save.HaveMaxLV, LV);
      paid_ = F + LV;
      data->DiamondChange(LV);
    }
  }
  // Raised only after the payments above, which use the old number. Experience uses the new one,
  // so finishing level 5 gives 6 + 10 = 16.
  if (flow) flow->LV += 1;
  int exp = (flow ? flow->LV : LV + 1) + 10;
  if (data) data->AddPermitExp(exp);
  coins_.Start(RollSeconds > 0 ? 0 : paid_, paid_, RollSeconds);
  exp_.Start(RollSeconds > 0 ? 0 : exp, exp, RollSeconds);
  ShowNumbers();
  if (SoundManager::instance) SoundManager::instance->PlayAudioEffect(game_object().ref(), "Award");
  GetRewaed();
}

void AwardView::on_frame() {
  float dt = engine().time().unscaled_delta;
  // Both rolls advance before the test below, so its || cannot skip the second.
  bool coins = coins_.Advance(dt), exp = exp_.Advance(dt);
  if (coins || exp) ShowNumbers();
}

void AwardView::ShowNumbers() {
  if (engine::Text* t = CoinNum.get()) t->text = coins_.Text();
  if (engine::Text* t = PermitExpNum.get()) t->text = "+" + exp_.Text();
}

void AwardView::NextLV() {
  if (MainManager::instance) MainManager::instance->NextLevel();
  // The slow-down may have left the scale at 0, which would keep game time standing still after
  // this screen.
  engine().time().time_scale = 1;
}

void AwardView::GoHome() {
  if (MainManager::instance) MainManager::instance->GameOver();
  engine().time().time_scale = 1;
}

void AwardView::GetRewaed() {
  if (engine().time().time_scale != 1 || slowdown_ >= 0) return;
  // The direct call below takes the first step at once, from 1 to 0.9, and the timer takes the
  // rest.
  slowdown_ = every(kSlowEvery, [this] { OpenDeathView(); }, kSlowEvery);
  OpenDeathView();
}

void AwardView::OpenDeathView() {
  float& scale = engine().time().time_scale;
  if (scale > kSlowStep) {
    scale -= kSlowStep;
    return;
  }
  // A remainder of 0.1 or less snaps to exactly 0, so the steps cannot turn the scale negative.
  // The handle goes back to -1, which lets GetRewaed start again once the scale is 1.
  scale = 0;
  if (slowdown_ >= 0) cancel(slowdown_);
  slowdown_ = -1;
}

void RegisterAwardView(engine::Registry& registry) {
  registry.add<AwardView>("AwardView")
      .field("Icon", &AwardView::Icon)
      .field("Kuang", &AwardView::Kuang)
      .field("PassiveSkill", &AwardView::PassiveSkill)
      .field("CoinNum", &AwardView::CoinNum)
      .field("PermitExpNum", &AwardView::PermitExpNum)
      .field("RandomId", &AwardView::RandomId)
      .field("RollSeconds", &AwardView::RollSeconds)
      .op("NextLV", &AwardView::NextLV)
      .op("GoHome", &AwardView::GoHome)
      .op("GetRewaed", &AwardView::GetRewaed)
      .op("OpenDeathView", &AwardView::OpenDeathView)
      .op("Paid", &AwardView::Paid);
}

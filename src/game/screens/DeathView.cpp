/*
 * Fills in the run's figures once at the start, then offers two revives and the way home. The
 * video and the diamond path both end in FuhuoCallBack, which restores the time scale, swaps the
 * screens back and revives the lead; only the diamond path raises DiamondFuHuoNum, the count that
 * RevivePrice works from. Leaving through BackHome ends the run through MainManager instead.
 */
#include "game/screens/DeathView.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/registry.h"
#include "game/ads/AdsManager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/DataManager.h"
#include "game/core/GameLookups.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Information.h"
#include "game/world/EffectManager.h"

namespace {

void Put(const engine::Ref<engine::Text>& text, long long v) {
  if (engine::Text* t = text.get()) t->text = std::to_string(v);
}

// Drops the fraction toward zero instead of rounding, so 99.9 is shown as 99.
long long Truncated(float v) { return (long long)std::trunc(double(v)); }

}  // namespace

int DeathView::RevivePrice() {
  Information* info = Game::LeadInformation();
  int paid = info ? info->DiamondFuHuoNum : 0;
  // Past 2^30 no balance can pay; the price stays at the largest the balance can hold.
  if (paid < 0) paid = 0;
  // The shift doubles the price per paid revive: 0 gives 1, 3 gives 8, 30 gives 1073741824. A
  // shift by 31 would no longer fit a positive int, hence the cap.
  return paid >= 31 ? INT_MAX : 1 << paid;
}

void DeathView::on_start() {
  Put(DiamondFuHuoNum, RevivePrice());
  if (engine::GameObject* b = DiamondButton.get())
    if (auto* button = b->get<engine::Button>())
      button->interactable = DataManager::instance && DataManager::instance->GetDiamondNum() >= RevivePrice();
  Information* info = Game::LeadInformation();
  // Without a lead the price and its button are already set, at the price of 1 for no paid
  // revives, and the statistics keep the text they had.
  if (!info) return;
  Put(AllDamage, Truncated(info->AllDamage));
  Put(KillEnemyNum, info->KillEnemyNum);
  Put(AcceptDamage, Truncated(info->AcceptDamage));
  Put(SurvivalTime, info->SurvivalTime);
  Put(GameDifficulty, Truncated(info->GameDifficulty));
  Put(LVNum, info->LV);
}

void DeathView::AdsResurgence() {
  // A video that ends after the screen has gone (home, or another revive) revives nothing.
  engine::Ref<DeathView> self = ref<DeathView>();
  if (AdsManager::instance)
    AdsManager::instance->ShowrewardedAds([self] {
      if (DeathView* view = self.get()) view->FuhuoCallBack();
    });
}

void DeathView::DiamondFuHuo() {
  DataManager* data = DataManager::instance;
  Information* info = Game::LeadInformation();
  if (!data || !info) return;
  // The price is taken before the counter rises. With two paid revives behind it this one costs 4,
  // and the next will cost 8.
  int price = RevivePrice();
  // Tested again because the button was greyed only once, in on_start, and this method is also an
  // op.
  if (data->GetDiamondNum() < price) return;
  data->DiamondChange(-price);
  info->DiamondFuHuoNum += 1;
  FuhuoCallBack();
}

void DeathView::FuhuoCallBack() {
  // The time scale belongs to the engine and not to this screen, so closing the screen alone would
  // not bring it back to normal.
  engine().time().time_scale = 1;
  if (EffectManager::instance) EffectManager::instance->NeedEffect = false;
  if (UIManager* ui = UIManager::instance) {
    ui->Close("DeathViewUI");
    ui->SetVisiable("MainViewUI", true);
    ui->SetVisiable("InformationViewUI", true);
  }
  if (Information* info = Game::LeadInformation()) {
    info->SetBlood(info->MaxBlood);
    info->Resurgence();
  }
}

void DeathView::BackHome() {
  engine().time().time_scale = 1;
  if (EffectManager::instance) EffectManager::instance->NeedEffect = false;
  if (MainManager::instance) MainManager::instance->GameOver();
}

void RegisterDeathView(engine::Registry& registry) {
  registry.add<DeathView>("DeathView")
      .field("DiamondFuHuoNum", &DeathView::DiamondFuHuoNum)
      .field("AllDamage", &DeathView::AllDamage)
      .field("KillEnemyNum", &DeathView::KillEnemyNum)
      .field("AcceptDamage", &DeathView::AcceptDamage)
      .field("SurvivalTime", &DeathView::SurvivalTime)
      .field("GameDifficulty", &DeathView::GameDifficulty)
      .field("LVNum", &DeathView::LVNum)
      .field("DiamondButton", &DeathView::DiamondButton)
      .op("AdsResurgence", &DeathView::AdsResurgence)
      .op("DiamondFuHuo", &DeathView::DiamondFuHuo)
      .op("FuhuoCallBack", &DeathView::FuhuoCallBack)
      .op("BackHome", &DeathView::BackHome)
      .static_op("RevivePrice", &DeathView::RevivePrice);
}

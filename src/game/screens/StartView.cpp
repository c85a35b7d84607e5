/*
 * Turns the home screen's actions into calls on the UI, ads, sound and data managers. Both kinds
 * of video hand over the same payment, PayVideoDiamond, which adds one diamond through
 * DataManager. Managers are looked up at the moment of use, so a missing one makes its step do
 * nothing.
 */
#include "game/screens/StartView.h"

#include "engine/registry.h"
#include "game/ads/AdsManager.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"
#include "game/world/SoundManager.h"

namespace {
void PayVideoDiamond() {
  if (DataManager::instance) DataManager::instance->DiamondChange(1);
}
}  // namespace

void StartView::on_start() {
  if (SoundManager::instance) SoundManager::instance->PauseBgSound();
}

// The home screen is closed here, not just hidden as in Shop, whose screen makes it visible again
// on the way back.
void StartView::GameStart() {
  if (!UIManager::instance) return;
  UIManager::instance->Open("ChoosePlayerViewUI");
  UIManager::instance->Close("StartViewUI");
}

void StartView::Quit() {
  // Saving comes before quit, and quitting goes ahead even without a DataManager.
  if (DataManager::instance) DataManager::instance->SaveData();
  engine().quit();
}

void StartView::Set() {
  if (UIManager::instance) UIManager::instance->Open("SetViewUI");
}

void StartView::Shop() {
  if (!UIManager::instance) return;
  UIManager::instance->Open("ShopViewUI");
  UIManager::instance->SetVisiable("StartViewUI", false);
}

void StartView::ShowAds() {
  // The diamond does not depend on the screen: it is paid even if the screen has gone meanwhile.
  if (AdsManager::instance) AdsManager::instance->ShowAds([] { PayVideoDiamond(); });
}

void StartView::ShowrewardedAds() {
  if (AdsManager::instance) AdsManager::instance->ShowrewardedAds([] { PayVideoDiamond(); });
}

// Pays at once; it does not ask for a video itself.
void StartView::VideoToCoin() { PayVideoDiamond(); }

void RegisterStartView(engine::Registry& registry) {
  registry.add<StartView>("StartView")
      .op("GameStart", &StartView::GameStart)
      .op("Quit", &StartView::Quit)
      .op("Set", &StartView::Set)
      .op("Shop", &StartView::Shop)
      .op("ShowAds", &StartView::ShowAds)
      .op("ShowrewardedAds", &StartView::ShowrewardedAds)
      .op("VideoToCoin", &StartView::VideoToCoin);
}

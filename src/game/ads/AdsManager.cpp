/*
 * Carries one rewarded-video request from a caller to a network and the outcome back to the
 * caller. Show keeps the callback in AdsCallBack and picks a network; that network's report is
 * posted to reports_, and on_frame later runs the handler that pays the callback. on_create sets
 * the two identifiers, which on_start then needs to load the first ad and initialize the placement
 * network. The video screen follows the device's playing state, not the requests.
 */
#include "game/ads/AdsManager.h"

#include <cstdio>
#include <iostream>
#include <utility>

#include "engine/registry.h"
#include "game/ads/AdVideoView.h"
#include "game/ads/AdsNetworks.h"
#include "game/core/UIManager.h"

// The identifiers are settings of the build; these stand in when it gives none.
#ifndef TAILRUN_ADS_GAME_ID
#define TAILRUN_ADS_GAME_ID "tailrun-local"
#endif
#ifndef TAILRUN_ADS_REWARDED_UNIT_ID
#define TAILRUN_ADS_REWARDED_UNIT_ID "tailrun-local/rewarded"
#endif

void AdsManager::on_create() {
  GameId = TAILRUN_ADS_GAME_ID;
  adUnitId = TAILRUN_ADS_REWARDED_UNIT_ID;
  TestSingleton();
}

void AdsManager::on_start() {
  if (!IsInstance()) return;  // a second copy is on its way out
  CreateAndLoadRewardedAd();
  std::shared_ptr<adsdk::MainThreadQueue> reports = reports_;
  // The lambda shares ownership of the queue, so a report can still be posted after this component
  // has gone. What is posted runs only from on_frame, while the component exists.
  options.resultCallback = [this, reports](adsdk::ShowResult result) {
    reports->post([this, result] { HandleShowResult(result); });
  };
  AdsNetworks::Of(engine()).Placement().initialize(GameId);
}

void AdsManager::on_frame() {
  if (!IsInstance()) return;
  // Advancing first lets a report posted during the advance run in this same frame, and the screen
  // is then matched to the state after both.
  AdsNetworks::Of(engine()).Advance(engine().time().unscaled_delta);
  reports_->run_pending();
  UpdateVideoScreen();
}

void AdsManager::ShowrewardedAds(std::function<void()> callback) {
  Show(kRewardedPlacement, std::move(callback));
}

void AdsManager::ShowAds(std::function<void()> callback) { Show(kVideoPlacement, std::move(callback)); }

void AdsManager::Show(const char* placement, std::function<void()> callback) {
  AdsCallBack = std::move(callback);
  adsdk::PlacementAds& first = AdsNetworks::Of(engine()).Placement();
  // Readiness is asked per placement, but the fallback has none: ShowAds and ShowrewardedAds share
  // the same rewardedAd.
  if (first.is_ready(placement)) {
    first.show(placement, options);
  } else if (rewardedAd && rewardedAd->is_loaded()) {
    rewardedAd->show();
  }
  UpdateVideoScreen();
}

void AdsManager::HandleShowResult(adsdk::ShowResult result) {
  // An empty std::function throws when called, so a report without a waiting callback stops here.
  if (result != adsdk::ShowResult::Finished || !AdsCallBack) return;
  // Emptied before the call, so a callback that asks for another video keeps its new request.
  std::function<void()> callback = std::move(AdsCallBack);
  AdsCallBack = nullptr;
  callback();
}

void AdsManager::HandleUserEarnedReward(const adsdk::RewardedAd*, const adsdk::Reward& reward) {
  char amount[32];
  std::snprintf(amount, sizeof amount, "%.9g", reward.amount);
  LastLog = std::string("HandleRewardedAdRewarded event received for ") + amount + " " + reward.type;
  std::clog << LastLog << "\n";
  if (!AdsCallBack) return;
  std::function<void()> callback = std::move(AdsCallBack);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly; otherwise a
  // second report could find it non-empty.
  AdsCallBack = nullptr;
  callback();
}

void AdsManager::HandleRewardedAdClosed(const adsdk::RewardedAd*, const adsdk::AdClosedArgs&) {
  CreateAndLoadRewardedAd();
}

void AdsManager::CreateAndLoadRewardedAd() {
  rewardedAd = AdsNetworks::Of(engine()).Rewarded().create(adUnitId);
  // The network may notify on its own thread: each report only queues its handling for the main thread.
  std::shared_ptr<adsdk::MainThreadQueue> reports = reports_;
  rewardedAd->on_user_earned_reward = [this, reports](adsdk::RewardedAd& sender,
                                                      const adsdk::Reward& reward) {
    // Only the address is kept, and the handlers leave it unread: rewardedAd may have been
    // replaced by the time the report runs.
    const adsdk::RewardedAd* from = &sender;
    reports->post([this, from, reward] { HandleUserEarnedReward(from, reward); });
  };
  rewardedAd->on_ad_closed = [this, reports](adsdk::RewardedAd& sender, const adsdk::AdClosedArgs& args) {
    const adsdk::RewardedAd* from = &sender;
    reports->post([this, from, args] { HandleRewardedAdClosed(from, args); });
  };
  rewardedAd->load(adsdk::AdRequest{});
}

// Acts only when the screen and the player disagree, so repeated calls are harmless. Without a
// UIManager it waits for a later frame.
void AdsManager::UpdateVideoScreen() {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  const bool playing = AdsNetworks::Of(engine()).VideoPlaying();
  if (playing && !ui->IsOpen(AdVideoView::kScreen)) {
    ui->Open(AdVideoView::kScreen);
  } else if (!playing && ui->IsOpen(AdVideoView::kScreen)) {
    ui->Close(AdVideoView::kScreen);
  }
}

void RegisterAdsManager(engine::Registry& registry) {
  registry.add<AdsManager>("AdsManager")
      .singleton(&AdsManager::instance)
      .property("GameId", [](const AdsManager& a) { return a.GameId; })
      .property("adUnitId", [](const AdsManager& a) { return a.adUnitId; })
      .property("Pending", [](const AdsManager& a) { return a.AdsCallBack != nullptr; })
      .property("LastLog", [](const AdsManager& a) { return a.LastLog; });
}

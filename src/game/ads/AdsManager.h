// The rewarded video service: shows a rewarded video from one of the two networks and calls the
// caller back once, only when the viewer has watched it to the end. The placement network is asked
// first; the object network's rewarded ad is the fallback. When neither has a video nothing happens
// and no callback comes.
//
// Reports from the networks may come on any thread; each is handed over to the main thread and
// acted on in the next frame's on_frame, so a callback always runs on the main thread.
//
// A caller's callback may run long after the request (a video plays for seconds) and after the
// calling screen has gone: capture a Ref to the screen and check it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "adsdk/main_thread_queue.h"
#include "adsdk/placement_ads.h"
#include "adsdk/rewarded_ads.h"
#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class AdsManager : public ManagerBase<AdsManager> {
 public:
  std::string GameId;                             // the placement network's identifier of this game
  std::function<void()> AdsCallBack;              // the pending completion callback; empty when none
  adsdk::ShowOptions options;                     // carries HandleShowResult
  std::string adUnitId;                           // the object network's rewarded ad unit
  std::unique_ptr<adsdk::RewardedAd> rewardedAd;  // the current rewarded ad

  // The placements ShowrewardedAds and ShowAds ask the placement network for.
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  static constexpr const char* kVideoPlacement = "video";

  void on_create() override;
  void on_start() override;
  void on_frame() override;

  // Shows the placement "rewardedVideo", else the loaded rewarded ad; `callback` replaces any pending one.
  void ShowrewardedAds(std::function<void()> callback);
  // The same with the placement "video".
  void ShowAds(std::function<void()> callback);
  // The placement network's result: a finished video pays the pending callback once.
  void HandleShowResult(adsdk::ShowResult result);
  // The object network's user-earned-reward: logs the reward and pays the pending callback once.
  void HandleUserEarnedReward(const adsdk::RewardedAd* sender, const adsdk::Reward& reward);
  // The object network's ad-closed: a fresh rewarded ad is created and loaded.
  void HandleRewardedAdClosed(const adsdk::RewardedAd* sender, const adsdk::AdClosedArgs& args);
  // A new rewarded ad for `adUnitId`, its two notifications attached, loading with a default request.
  void CreateAndLoadRewardedAd();

  // The log line of the last reward the object network reported ("" before any).
  std::string LastLog;

 private:
  void Show(const char* placement, std::function<void()> callback);
  void UpdateVideoScreen();
  // Filled from any thread, emptied on the main thread in on_frame.
  std::shared_ptr<adsdk::MainThreadQueue> reports_ = std::make_shared<adsdk::MainThreadQueue>();
};

void RegisterAdsManager(engine::Registry& registry);

#pragma once

// The local stand-in for an object-based network. A load takes LocalTimings::load_seconds of
// advance() and then succeeds or fails as the behaviour says at that moment (while it is NotReady
// the load keeps waiting). A shown ad plays on the video player: played to the end it notifies
// user-earned-reward, and when it goes away ad-closed.
//
// Like a phone network, it notifies from a thread of its own (the caller waits for it, so a report
// is complete when advance() or close() returns); set_report_thread(false) notifies on the caller's
// thread instead. A build without threads always does.

#include <memory>
#include <string>
#include <vector>

#include "adsdk/local_behaviour.h"
#include "adsdk/local_video_player.h"
#include "adsdk/rewarded_ads.h"

namespace adsdk {

class LocalRewardedAds : public RewardedAdNetwork {
 public:
  LocalRewardedAds(LocalVideoPlayer& player, const LocalTimings& timings, Reward reward);
  ~LocalRewardedAds() override;
  LocalRewardedAds(const LocalRewardedAds&) = delete;
  LocalRewardedAds& operator=(const LocalRewardedAds&) = delete;

  std::unique_ptr<RewardedAd> create(const std::string& ad_unit_id) override;

  void set_behaviour(LocalBehaviour behaviour);
  LocalBehaviour behaviour() const;
  void set_report_thread(bool on);
  // Whether notifications come from a thread other than the caller's.
  bool report_thread() const;
  // Runs the loads by `seconds`.
  void advance(float seconds);

  // What the newest live ad is doing: "none", "new", "loading", "loaded", "failed", "showing", "closed".
  std::string newest_state() const;
  // How many ads were created, and loads that failed.
  int created() const;
  int failed_loads() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace adsdk

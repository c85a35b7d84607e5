#pragma once

// A device with both local stand-in networks and the one video player they share: what a build
// without a real ad network shows its rewarded videos from. The owner runs its clock once a frame.

#include <string>
#include <vector>

#include "adsdk/local_behaviour.h"
#include "adsdk/local_placement_ads.h"
#include "adsdk/local_rewarded_ads.h"
#include "adsdk/local_video_player.h"

namespace adsdk {

class LocalAdDevice {
 public:
  // `placements` are the placement network's placement names; `reward` what the object network's
  // ad unit pays.
  LocalAdDevice(std::vector<std::string> placements, Reward reward, LocalTimings timings = {});
  LocalAdDevice(const LocalAdDevice&) = delete;
  LocalAdDevice& operator=(const LocalAdDevice&) = delete;

  LocalTimings& timings() { return timings_; }
  LocalVideoPlayer& player() { return player_; }
  LocalPlacementAds& placement() { return placement_; }
  LocalRewardedAds& rewarded() { return rewarded_; }
  // Runs the loads and the video by `seconds` of the owner's clock.
  void advance(float seconds);

 private:
  LocalTimings timings_;
  LocalVideoPlayer player_;
  LocalPlacementAds placement_;
  LocalRewardedAds rewarded_;
};

}  // namespace adsdk

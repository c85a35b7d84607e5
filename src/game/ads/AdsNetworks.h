// The two rewarded-video networks the game shows from, one of each kind per engine. No real network
// can be reached from this build, so both are the local stand-ins of one device; the game draws
// their videos on its own video screen ("AdVideoViewUI") and the console and the command line pick
// how each behaves.
#pragma once

#include <string>

#include "adsdk/local_ad_device.h"
#include "adsdk/placement_ads.h"
#include "adsdk/rewarded_ads.h"
#include "engine/engine.h"

class AdsNetworks {
 public:
  AdsNetworks();

  // The networks of the engine the game runs on.
  static AdsNetworks& Of(engine::Engine& engine);

  adsdk::PlacementAds& Placement() { return *placement_; }
  adsdk::RewardedAdNetwork& Rewarded() { return *rewarded_; }
  adsdk::LocalAdDevice& Local() { return local_; }
  // Runs the networks' clocks by real (unscaled) seconds: a video plays on while the game stands still.
  void Advance(float seconds) { local_.advance(seconds); }
  // Whether a video is up on the screen now.
  bool VideoPlaying() { return local_.player().playing(); }

 private:
  adsdk::LocalAdDevice local_;
  adsdk::PlacementAds* placement_;
  adsdk::RewardedAdNetwork* rewarded_;
};

// Sets a local network's behaviour by name ("placement" or "object", then "ready", "notready",
// "skip" or "fail"); std::invalid_argument names what was wrong.
void SetAdsBehaviour(engine::Engine& engine, const std::string& network, const std::string& behaviour);

// The console's "ads" command.
void RegisterAdsConsole(engine::Registry& registry);

#pragma once

// An object-based rewarded-video network: a rewarded-ad object is created for one ad unit, loaded
// with an ad request, and shown once it reports itself loaded. While it is shown it notifies
// user-earned-reward (the viewer watched long enough to be paid) and, when the viewer leaves it,
// ad-closed. One object serves one showing: after it closed, create and load a fresh one.
//
// Notifications may arrive on a thread of the network's own; whoever changes game state from them
// hands them over to its own thread first (see MainThreadQueue). Set the handlers before load().

#include <functional>
#include <memory>
#include <string>

namespace adsdk {

// What the viewer earned, as the ad unit is set up at the network.
struct Reward {
  double amount = 0;
  std::string type;
};

// The request a rewarded ad is loaded with; the default one asks for nothing in particular.
struct AdRequest {};

// What an ad-closed notification carries: nothing beyond the fact.
struct AdClosedArgs {};

// Why a load failed.
struct AdError {
  std::string message;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;

  std::function<void(RewardedAd& sender, const Reward& reward)> on_user_earned_reward;
  std::function<void(RewardedAd& sender, const AdClosedArgs& args)> on_ad_closed;
  std::function<void(RewardedAd& sender)> on_ad_loaded;
  std::function<void(RewardedAd& sender, const AdError& error)> on_ad_failed_to_load;

  // Starts loading an ad for the unit; the outcome comes as on_ad_loaded or on_ad_failed_to_load.
  // Only the first call of an object loads.
  virtual void load(const AdRequest& request) = 0;
  virtual bool is_loaded() const = 0;
  // Shows the loaded ad; does nothing when it is not loaded or was shown already.
  virtual void show() = 0;
  virtual const std::string& ad_unit_id() const = 0;
};

class RewardedAdNetwork {
 public:
  virtual ~RewardedAdNetwork() = default;
  // A fresh, unloaded rewarded ad for `ad_unit_id`.
  virtual std::unique_ptr<RewardedAd> create(const std::string& ad_unit_id) = 0;
};

}  // namespace adsdk

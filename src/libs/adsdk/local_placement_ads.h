#pragma once

// The local stand-in for a placement-based network. Its placements are fixed when it is made; after
// initialize() each loads a video for LocalTimings::load_seconds of advance() and is then ready,
// and after each showing it loads again. It reports on the caller's thread: from inside show() when
// a video cannot be shown, otherwise from inside advance() or the player's close().

#include <map>
#include <string>
#include <vector>

#include "adsdk/local_behaviour.h"
#include "adsdk/local_video_player.h"
#include "adsdk/placement_ads.h"

namespace adsdk {

class LocalPlacementAds : public PlacementAds {
 public:
  LocalPlacementAds(LocalVideoPlayer& player, const LocalTimings& timings,
                    std::vector<std::string> placements);

  // An empty game identifier is refused, as a network refuses an unknown game: nothing is ever ready.
  void initialize(const std::string& game_id) override;
  bool is_initialized() const override { return initialized_; }
  bool is_ready(const std::string& placement) const override;
  void show(const std::string& placement, const ShowOptions& options) override;

  void set_behaviour(LocalBehaviour behaviour) { behaviour_ = behaviour; }
  LocalBehaviour behaviour() const { return behaviour_; }
  const std::string& game_id() const { return game_id_; }
  // Runs the loads by `seconds`.
  void advance(float seconds);
  // The placements in the order they were given.
  const std::vector<std::string>& placements() const { return names_; }
  // Seconds until `placement` has loaded; 0 when it has, -1 when it is not one of this network's.
  float load_left(const std::string& placement) const;
  // How many shows were asked for, whatever became of them.
  int shows() const { return shows_; }

 private:
  LocalVideoPlayer& player_;
  const LocalTimings& timings_;
  std::vector<std::string> names_;
  std::map<std::string, float> load_left_;
  LocalBehaviour behaviour_ = LocalBehaviour::Ready;
  std::string game_id_;
  bool initialized_ = false;
  int shows_ = 0;
};

}  // namespace adsdk

/*
 * Keeps one countdown per placement and plays a video once it stands at 0. initialize() fills the
 * countdowns, advance() runs them down and show() sets one back before it hands the video to the
 * shared player. While that player is busy, no placement is ready and no countdown moves.
 */
#include "adsdk/local_placement_ads.h"

#include <utility>

namespace adsdk {

LocalPlacementAds::LocalPlacementAds(LocalVideoPlayer& player, const LocalTimings& timings,
                                     std::vector<std::string> placements)
    : player_(player), timings_(timings), names_(std::move(placements)) {}

void LocalPlacementAds::initialize(const std::string& game_id) {
  if (initialized_ || game_id.empty()) return;
  game_id_ = game_id;
  initialized_ = true;
  for (const std::string& name : names_) load_left_[name] = timings_.load_seconds;
}

bool LocalPlacementAds::is_ready(const std::string& placement) const {
  if (!initialized_ || behaviour_ == LocalBehaviour::NotReady || player_.playing()) return false;
  // Comparing with exactly 0 works because advance() stores a plain 0 at the end; an unknown
  // placement gives -1 and so is not ready.
  return load_left(placement) == 0;
}

float LocalPlacementAds::load_left(const std::string& placement) const {
  auto it = load_left_.find(placement);
  if (it == load_left_.end()) {
    for (const std::string& name : names_)
      if (name == placement) return timings_.load_seconds;  // not initialised yet
    return -1;
  }
  return it->second;
}

void LocalPlacementAds::advance(float seconds) {
  // The next video is fetched once the one on the screen has gone.
  if (!(seconds > 0) || player_.playing()) return;
  // With 1 second left and frames of 0.4, this goes to about 0.6, 0.2 and then 0, never below.
  for (auto& [name, left] : load_left_) left = left > seconds ? left - seconds : 0;
}

void LocalPlacementAds::show(const std::string& placement, const ShowOptions& options) {
  ++shows_;
  // Copied, because the report may come many frames after the caller's options are gone.
  auto report = options.resultCallback;
  if (!is_ready(placement)) {
    if (report) report(ShowResult::Failed);
    return;
  }
  // Whatever happens to this showing, the placement fetches its next video.
  load_left_[placement] = timings_.load_seconds;
  // Tested after the countdown was set back, so a failed showing also costs a full load.
  if (behaviour_ == LocalBehaviour::Fail) {
    if (report) report(ShowResult::Failed);
    return;
  }
  LocalVideoPlayer::Video video;
  video.network = "placement";
  video.label = placement;
  video.length = timings_.video_seconds;
  video.end_card = timings_.end_card_seconds;
  if (behaviour_ == LocalBehaviour::Skip) video.leave_at = timings_.skip_after_seconds;
  // No completion callback is given: the result is reported once, when the video goes away, even
  // if it was watched to the end.
  player_.play(std::move(video), nullptr, [report](bool complete) {
    if (report) report(complete ? ShowResult::Finished : ShowResult::Skipped);
  });
}

}  // namespace adsdk

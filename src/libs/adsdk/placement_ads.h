#pragma once

// A placement-based rewarded-video network: initialised once with the game's identifier at the
// network, it answers whether a named placement has a video ready and shows a placement, reporting
// the outcome to the show options' result callback once the viewer has left the video.
//
// A network may report on a thread of its own; whoever changes game state from the result callback
// hands the report over to its own thread first (see MainThreadQueue).

#include <functional>
#include <string>

namespace adsdk {

// How a shown placement ended.
enum class ShowResult {
  Finished,  // watched to the end: the viewer has earned the reward
  Skipped,   // left before the end
  Failed,    // could not be shown (nothing ready, or the video would not play)
};

// The name of a result, "Finished", "Skipped" or "Failed".
const char* to_string(ShowResult result);

struct ShowOptions {
  // Called once per show with the outcome; may be empty.
  std::function<void(ShowResult)> resultCallback;
};

class PlacementAds {
 public:
  virtual ~PlacementAds() = default;
  // Starts the network for the game `game_id`; placements become ready as their videos load.
  // Later calls do nothing.
  virtual void initialize(const std::string& game_id) = 0;
  virtual bool is_initialized() const = 0;
  // Whether `placement` has a video that can be shown now.
  virtual bool is_ready(const std::string& placement) const = 0;
  // Shows the placement's video. Showing one that is not ready reports Failed.
  virtual void show(const std::string& placement, const ShowOptions& options) = 0;
};

}  // namespace adsdk

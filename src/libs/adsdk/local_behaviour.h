#pragma once

// How a local stand-in network behaves, so that every outcome of a rewarded video can be played and
// tested without a real network: chosen per network and changeable at any time.

#include <optional>
#include <string>
#include <string_view>

namespace adsdk {

enum class LocalBehaviour {
  Ready,     // loads, plays, and pays when the video is watched to the end
  NotReady,  // never has a video: loading waits for as long as this lasts
  Skip,      // plays, but the viewer leaves early
  Fail,      // the placement network cannot play its videos; the object network's loads fail
};

// "ready", "notready", "skip" or "fail".
const char* to_string(LocalBehaviour behaviour);
// The behaviour named `name` (also "not-ready" and "not_ready"); nothing for another word.
std::optional<LocalBehaviour> parse_behaviour(std::string_view name);
// The names, for messages: "ready, notready, skip or fail".
const char* behaviour_names();

// The pace of a local network, in seconds of the player's clock (the caller's frames).
struct LocalTimings {
  float load_seconds = 1.0f;        // from a load (or initialisation) to a video being ready
  float video_seconds = 5.0f;       // length of a video
  float skip_after_seconds = 1.5f;  // when a viewer who skips leaves
  float end_card_seconds = 1.5f;    // the end card after a watched video stays up this long, then closes
};

}  // namespace adsdk

/*
 * Runs both networks and the player they share from one clock.
 */
#include "adsdk/local_ad_device.h"

#include <utility>

namespace adsdk {

LocalAdDevice::LocalAdDevice(std::vector<std::string> placements, Reward reward, LocalTimings timings)
    : timings_(timings),
      placement_(player_, timings_, std::move(placements)),
      rewarded_(player_, timings_, std::move(reward)) {}

void LocalAdDevice::advance(float seconds) {
  // The networks go before the player, so the frame that closes a video does not yet count towards
  // the placement loads.
  placement_.advance(seconds);
  rewarded_.advance(seconds);
  player_.advance(seconds);
}

}  // namespace adsdk

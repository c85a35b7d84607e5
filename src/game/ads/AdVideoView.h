// The full-screen video screen of the local ad networks: the video's picture, a countdown to the
// reward, the progress of the video and a close button. It is up while the device plays a video;
// the rewarded video service opens and closes it. Closing before the end leaves the video unfinished.
// Like a network's own video, it has the whole device while it is up: the keys and the controller
// reach only its close button, not the screens underneath.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace engine {
class ActionTrigger;
class Image;
class Text;
class UIRect;
}  // namespace engine

class AdVideoView : public engine::Component {
 public:
  static constexpr const char* kScreen = "AdVideoViewUI";

  engine::Ref<engine::Text> Countdown;  // "Reward in 3", then the reward line
  engine::Ref<engine::Image> Progress;  // filled by the share of the video played, 0 to 1
  engine::Ref<engine::UIRect> Runner;   // the video's hero, run across the picture
  int CountdownTextId = 0;              // "Language" record put before the seconds left
  int EarnedTextId = 0;                 // "Language" record shown once the reward is earned
  float RunnerTravel = 900;             // canvas units the hero runs from side to side
  float RunnerLapSeconds = 2.5f;        // seconds of one run across, real time
  float RunnerHop = 60;                 // canvas units of its hops

  void on_start() override;
  void on_frame() override;
  void on_destroy() override;
  // The viewer's close button.
  void Close();

 private:
  void Refresh();
  float runner_base_y_ = 0;
  std::vector<engine::Ref<engine::ActionTrigger>> silenced_;  // other screens' keys, given back on close
};

void RegisterAdVideoView(engine::Registry& registry);

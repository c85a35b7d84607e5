// The bot's hands: the keys of a keyboard, or fingers on the screen, and nothing else. A press goes
// down on one frame and comes up on the next, as a person's tap does.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "engine/math.h"

class BotHands {
 public:
  // Where on the screen the level's button for an action is (touch), if it is shown.
  using ButtonFinder = std::function<std::optional<engine::Vec2>(engine::Action)>;
  BotHands(bool touch, ButtonFinder find);

  // At the start of the bot's frame: what was pressed last frame comes up.
  void begin_frame();
  // Holds an action (Left, Right, Fire) down or lets it go.
  void hold(engine::Action a, bool held);
  // Presses an action once (Jump, Sprint, Skill, Pause).
  void press(engine::Action a);
  // A tap on the screen at window pixels.
  void tap(engine::Vec2 at);
  // Lets go of everything it holds.
  void let_go();
  bool touch() const { return touch_; }
  long taps() const { return taps_; }

 private:
  void key(engine::Action a, bool down);
  bool touch_;
  ButtonFinder find_;
  std::array<bool, size_t(engine::Action::Count)> held_{};
  std::array<long long, size_t(engine::Action::Count)> finger_{};  // the finger holding a button (touch)
  std::vector<engine::Action> up_next_;   // keys pressed this frame, to come up next frame
  std::vector<long long> lift_next_;      // fingers tapped this frame
  std::vector<engine::Vec2> lift_at_;
  long long next_finger_ = 1;
  long taps_ = 0;
};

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
  // A drag: a finger (the mouse when it plays by keys) goes down at `at`, moves, and comes up where
  // it last moved. One drag at a time; a new one lets go of the last.
  void drag_down(engine::Vec2 at);
  void drag_move(engine::Vec2 at);
  void drag_up();
  bool dragging() const { return drag_finger_ != 0; }
  // Lets go of everything it holds, a drag too.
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
  long long drag_finger_ = 0;  // 0: no drag
  engine::Vec2 drag_at_{};
  long taps_ = 0;
};

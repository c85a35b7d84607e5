// The frame loop the platform drives: one call runs one frame (events, the engine's step, showing it),
// so a desktop loop, a browser's animation frames or a phone's render callback can all drive the game.
#pragma once

#include <exception>
#include <functional>

namespace engine {

class Engine;
class Platform;

struct FrameLoopOptions {
  long frame_limit = -1;       // frames to run; -1 for no limit
  double seconds_limit = -1;   // real seconds of frames to run (the last frame is cut short); -1 for none
  // Null: an error in a frame ends the loop, thrown on to the caller (headless runs, tests). Set: the
  // frame that met it stops there, this hears of it, and the next frame goes on (a player's game).
  std::function<void(const std::exception&)> on_frame_error;
  // Hears of every frame run, with its game time, once it has been shown (run summaries, recorders).
  std::function<void(float dt)> after_frame;
  // Runs after the platform's events and before each step, with the frame's time, which it may change
  // (a replay steps by the recorded times); false ends the loop there, with nothing stepped. A bot
  // presses its buttons here, a replay feeds the recorded input.
  std::function<bool(float& dt)> before_step;
};

// Why a frame loop stopped running frames.
enum class FrameLoopEnd { Running, FrameLimit, SecondsLimit, Closed, Quit, Stopped };

class FrameLoop {
 public:
  FrameLoop(Engine& engine, Platform& platform, FrameLoopOptions options = {});

  // Runs one frame; false, and nothing is run, once the app quits or a limit is reached. A platform
  // whose frames have a fixed time steps by the target frame rate; others by the clock since the
  // last frame, a long stall counting as a tenth of a second.
  bool run_one_frame();
  // Waits until the next frame is due at the target frame rate (nothing on fixed-time platforms, and
  // nothing for a browser or a phone, whose main loop sets the beat itself).
  void wait_for_next_frame();
  // run_one_frame and wait_for_next_frame until the loop is over: the desktop's main loop.
  void run();

  long frames() const { return frames_; }
  double seconds() const { return seconds_; }
  FrameLoopEnd ended_by() const { return end_; }

 private:
  float frame_time() const;

  Engine& engine_;
  Platform& platform_;
  FrameLoopOptions options_;
  long frames_ = 0;
  double seconds_ = 0;
  double last_ = 0;
  FrameLoopEnd end_ = FrameLoopEnd::Running;
};

}  // namespace engine

/*
 * Runs the game one frame at a time and stays over once end_ has left Running. A frame pumps the
 * platform's events, checks the reasons to end, works out dt, lets before_step change it, steps
 * the engine, shows the result and only then counts the frame. run repeats this with a wait
 * between frames.
 */
#include "engine/frame_loop.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/platform.h"

namespace engine {

FrameLoop::FrameLoop(Engine& engine, Platform& platform, FrameLoopOptions options)
    : engine_(engine), platform_(platform), options_(std::move(options)), last_(platform.seconds()) {}

float FrameLoop::frame_time() const {
  int rate = engine_.time().target_frame_rate;
  return 1.0f / float(rate > 0 ? rate : 60);
}

bool FrameLoop::run_one_frame() {
  if (end_ != FrameLoopEnd::Running) return false;
  if (!platform_.pump(engine_)) end_ = FrameLoopEnd::Closed;
  else if (options_.frame_limit >= 0 && frames_ >= options_.frame_limit) end_ = FrameLoopEnd::FrameLimit;
  else if (options_.seconds_limit >= 0 && seconds_ + 1e-9 >= options_.seconds_limit) end_ = FrameLoopEnd::SecondsLimit;
  else if (engine_.quit_requested()) end_ = FrameLoopEnd::Quit;
  if (end_ != FrameLoopEnd::Running) return false;
  float dt = frame_time();
  if (!platform_.fixed_frame_time()) {
    double now = platform_.seconds();
    dt = float(std::min(0.1, std::max(0.0, now - last_)));  // a long stall is not game time
    last_ = now;
  }
  // With a limit of 1 and 0.99 seconds run, a frame of 0.0167 is cut to 0.01.
  if (options_.seconds_limit >= 0) dt = float(std::min<double>(dt, options_.seconds_limit - seconds_));
  if (options_.before_step && !options_.before_step(dt)) {
    end_ = FrameLoopEnd::Stopped;
    return false;
  }
  if (!options_.on_frame_error) {
    engine_.step_frame(dt);
  } else {
    // A frame whose error is caught here is still presented and counted.
    try {
      engine_.step_frame(dt);
    } catch (const std::exception& e) {
      options_.on_frame_error(e);
    }
  }
  platform_.present(engine_);
  seconds_ += dt;
  ++frames_;
  if (options_.after_frame) options_.after_frame(dt);
  if (engine_.quit_requested()) end_ = FrameLoopEnd::Quit;  // the frame just shown was the last
  return true;
}

void FrameLoop::wait_for_next_frame() {
  if (platform_.fixed_frame_time()) return;
  int rate = engine_.time().target_frame_rate;
  // Counted from this frame's clock reading, so its own work uses up part of the wait: at 50
  // frames a second, 2.00 is followed by 2.02.
  if (rate > 0) platform_.wait_until(last_ + 1.0 / rate);
}

void FrameLoop::run() {
  while (run_one_frame()) wait_for_next_frame();
}

}  // namespace engine

// What a backend gives the engine: events, a clock for pacing, presenting a frame, and system facts.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Engine;

class Platform {
 public:
  virtual ~Platform() = default;
  // Called once, after the engine exists and before the first frame.
  virtual void start(Engine&) {}
  // Handles pending window, input and application events; false when the app must quit.
  virtual bool pump(Engine&) = 0;
  // Shows the frame just drawn.
  virtual void present(Engine&) {}
  // A monotonic clock in seconds, for pacing only; game code never reads it.
  virtual double seconds() = 0;
  // Sleeps until the clock reads `t` (a backend with vsync may return at once).
  virtual void wait_until(double /*t*/) {}
  // Whether frames run as fast as possible with a fixed frame time (no window).
  virtual bool fixed_frame_time() const = 0;
  // Where the app may store its files.
  virtual std::string default_data_dir() = 0;
  // The system's preferred locales, most preferred first ("zh_CN", "en_US").
  virtual std::vector<std::string> preferred_locales() = 0;
};

}  // namespace engine

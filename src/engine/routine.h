// A waiting routine: a list of steps, each waiting (game seconds, frames or a condition) and then acting.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class Routine {
 public:
  struct Step {
    enum class Kind { Seconds, UnscaledSeconds, Frames, Until } kind = Kind::Seconds;
    float amount = 0;
    std::function<bool()> until;
    std::function<void()> action;
  };

  // Waits this many seconds of scaled game time.
  Routine& wait(float seconds) { return push({Step::Kind::Seconds, seconds, nullptr, nullptr}); }
  Routine& wait_unscaled(float seconds) { return push({Step::Kind::UnscaledSeconds, seconds, nullptr, nullptr}); }
  Routine& wait_frames(int frames) { return push({Step::Kind::Frames, float(frames), nullptr, nullptr}); }
  // Waits until the condition holds (checked once a frame).
  Routine& wait_until(std::function<bool()> condition) {
    return push({Step::Kind::Until, 0, std::move(condition), nullptr});
  }
  // Runs after the waits before it.
  Routine& then(std::function<void()> action) { return push({Step::Kind::Frames, 0, nullptr, std::move(action)}); }

  const std::vector<Step>& steps() const { return steps_; }

 private:
  Routine& push(Step s) {
    steps_.push_back(std::move(s));
    return *this;
  }
  std::vector<Step> steps_;
};

}  // namespace engine

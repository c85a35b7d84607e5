// Timers and waiting routines on game time, each owned by a component (or by an object's life).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class Scheduler {
 public:
  // Runs `fn` once after `seconds`, or every `interval` seconds when interval > 0.
  int add_timer(std::weak_ptr<LifeToken> owner, float seconds, float interval, bool unscaled,
                std::function<void()> fn);
  int add_routine(std::weak_ptr<LifeToken> owner, Routine routine);
  void cancel(int id);
  void cancel_owned_by(const LifeToken* owner);
  // Advances the clocks and runs what is due, in the order it falls due.
  void advance(float scaled_dt, float unscaled_dt);
  size_t pending() const { return timers_.size() + routines_.size(); }

 private:
  struct Timer {
    int id;
    std::weak_ptr<LifeToken> owner;
    const LifeToken* token;  // the owner's token, read only while `owner` has not expired
    double due;
    float interval;
    bool unscaled;
    std::function<void()> fn;
  };
  struct Running {
    int id;
    std::weak_ptr<LifeToken> owner;
    Routine routine;
    size_t step = 0;
    double waited = 0;  // seconds or frames spent on the current step
  };
  static bool owner_alive(const std::weak_ptr<LifeToken>& owner);
  // The same for a timer, without taking a share of its owner's token.
  static bool owner_alive(const Timer& t) { return !t.owner.expired() && t.token->alive; }
  bool is_due(const Timer& t) const { return t.due <= (t.unscaled ? unscaled_now_ : scaled_now_) + 1e-9; }
  void run_routines(float scaled_dt, float unscaled_dt);

  int next_id_ = 1;
  double scaled_now_ = 0, unscaled_now_ = 0;
  std::vector<Timer> timers_;
  std::vector<size_t> due_;  // the advance's heap of due timers, kept to save its allocation
  std::vector<Running> routines_;
};

}  // namespace engine

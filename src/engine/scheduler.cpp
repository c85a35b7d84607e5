#include "engine/scheduler.h"

#include <algorithm>

namespace engine {

bool Scheduler::owner_alive(const std::weak_ptr<LifeToken>& owner) {
  auto t = owner.lock();
  return t && t->alive;
}

int Scheduler::add_timer(std::weak_ptr<LifeToken> owner, float seconds, float interval, bool unscaled,
                         std::function<void()> fn) {
  int id = next_id_++;
  double now = unscaled ? unscaled_now_ : scaled_now_;
  std::shared_ptr<LifeToken> token = owner.lock();
  if (!token) return id;  // an owner that is gone runs nothing
  token->scheduled = true;
  timers_.push_back(
      {id, std::move(owner), token.get(), now + std::max(0.0f, seconds), interval, unscaled, std::move(fn)});
  return id;
}

int Scheduler::add_routine(std::weak_ptr<LifeToken> owner, Routine routine) {
  int id = next_id_++;
  if (auto token = owner.lock()) token->scheduled = true;
  routines_.push_back({id, std::move(owner), std::move(routine)});
  return id;
}

void Scheduler::cancel(int id) {
  for (auto& t : timers_)
    if (t.id == id) t.fn = nullptr;
  for (auto& r : routines_)
    if (r.id == id) r.step = r.routine.steps().size();
}

void Scheduler::cancel_owned_by(const LifeToken* owner) {
  if (!owner || !owner->scheduled) return;
  for (auto& t : timers_)
    if (t.token == owner) t.fn = nullptr;
  for (auto& r : routines_)
    if (r.owner.lock().get() == owner) r.step = r.routine.steps().size();
}

void Scheduler::advance(float scaled_dt, float unscaled_dt) {
  scaled_now_ += scaled_dt;
  unscaled_now_ += unscaled_dt;
  // Timers added while running wait for the next advance, so a zero delay never loops within a frame.
  // The due ones run in the order they fall due (then the order they were made), from a heap, so a
  // frame costs one pass over the timers however many fall due; a repeating timer that falls due
  // again within the same advance goes back into the heap.
  auto later = [this](size_t a, size_t b) {
    const Timer& x = timers_[a];
    const Timer& y = timers_[b];
    return x.due != y.due ? x.due > y.due : x.id > y.id;
  };
  due_.clear();
  for (size_t i = 0, count = timers_.size(); i < count; ++i)
    if (timers_[i].fn && is_due(timers_[i])) due_.push_back(i);
  std::make_heap(due_.begin(), due_.end(), later);
  while (!due_.empty()) {
    std::pop_heap(due_.begin(), due_.end(), later);
    size_t i = due_.back();
    due_.pop_back();
    Timer& t = timers_[i];
    if (!t.fn) continue;  // cancelled by a callback before it
    if (!owner_alive(t)) {
      t.fn = nullptr;
      continue;
    }
    auto fn = t.fn;  // copy: the call may add timers and move the vector
    if (t.interval > 0) {
      t.due += t.interval;
      if (is_due(t)) {
        due_.push_back(i);
        std::push_heap(due_.begin(), due_.end(), later);
      }
    } else {
      t.fn = nullptr;
    }
    fn();
  }
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.fn || !owner_alive(t); }),
      timers_.end());
  run_routines(scaled_dt, unscaled_dt);
}

void Scheduler::run_routines(float scaled_dt, float unscaled_dt) {
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    bool first = true;
    for (;;) {
      Running& r = routines_[i];
      const auto& steps = r.routine.steps();
      if (r.step >= steps.size() || !owner_alive(r.owner)) {
        r.step = steps.size();
        break;
      }
      const auto& s = steps[r.step];
      bool ready = false;
      switch (s.kind) {
        case Routine::Step::Kind::Seconds:
          if (first) r.waited += scaled_dt;
          ready = r.waited + 1e-9 >= s.amount;
          break;
        case Routine::Step::Kind::UnscaledSeconds:
          if (first) r.waited += unscaled_dt;
          ready = r.waited + 1e-9 >= s.amount;
          break;
        case Routine::Step::Kind::Frames:
          if (first && s.amount > 0) r.waited += 1;
          ready = r.waited >= s.amount;
          break;
        case Routine::Step::Kind::Until:
          ready = s.until();
          break;
      }
      if (!ready) break;
      auto action = s.action;
      r.step++;
      r.waited = 0;
      first = false;
      if (action) action();
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const Running& r) { return r.step >= r.routine.steps().size(); }),
                  routines_.end());
}

}  // namespace engine

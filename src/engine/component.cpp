/*
 * The members of Component that go through the engine, which they reach by way of the owning
 * object. Timers and routines are handed to the scheduler with this component's life token, and
 * cancel_all_timers finds them again by that token.
 */
#include "engine/component.h"

#include <typeinfo>

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scheduler.h"

namespace engine {

namespace detail {
int new_type_slot() {
  static int next = 0;
  return next++;
}
}  // namespace detail

void Component::set_enabled(bool e) {
  // Setting the value it already has stops here, so the engine is told only of real changes, after
  // enabled_ holds the new value.
  if (enabled_ == e) return;
  enabled_ = e;
  engine().component_enabled_changed(*this);
}

bool Component::is_active_and_enabled() const {
  return enabled_ && !dying_ && object_ && object_->active_in_hierarchy();
}

std::string Component::type_name() const {
  if (const TypeInfo* t = engine().registry().find(*this)) return t->name;
  return typeid(*this).name();
}

int Component::after(float seconds, std::function<void()> fn) {
  return engine().scheduler().add_timer(token_, seconds, 0, false, std::move(fn));
}

int Component::every(float seconds, std::function<void()> fn, float first_delay) {
  // A negative first_delay, the default, means one full period: every(2, fn) passes a first delay
  // of 2, every(2, fn, 0) passes 0.
  return engine().scheduler().add_timer(token_, first_delay < 0 ? seconds : first_delay, seconds, false,
                                        std::move(fn));
}

int Component::after_unscaled(float seconds, std::function<void()> fn) {
  return engine().scheduler().add_timer(token_, seconds, 0, true, std::move(fn));
}

int Component::start_routine(Routine routine) { return engine().scheduler().add_routine(token_, std::move(routine)); }

void Component::cancel(int timer_id) { engine().scheduler().cancel(timer_id); }

void Component::cancel_all_timers() { engine().scheduler().cancel_owned_by(token_.get()); }

}  // namespace engine

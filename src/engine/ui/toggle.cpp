/*
 * Tracks one pointer from press to release or cancel and flips the state when that pointer comes
 * up inside while the toggle is interactable. The state and check mark change before the binding
 * and the listeners run, so both already see the new value; setting an unchanged value notifies
 * nobody.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::show_checkmark() {
  if (GameObject* mark = checkmark.get()) mark->set_active(is_on);
}

void Toggle::on_start() { show_checkmark(); }

void Toggle::set_is_on_without_notify(bool on) {
  is_on = on;
  show_checkmark();
}

void Toggle::set_is_on(bool on) {
  if (on == is_on) return;
  set_is_on_without_notify(on);
  Json value = on;
  call(on_change, &value);
  // A listener may add or clear listeners while being called, so the loop runs over a copy.
  auto copy = listeners_;
  for (auto& fn : copy) fn(on);
}

void Toggle::pointer_down(const PointerInfo& p) {
  if (held_) return;  // one pointer at a time flips it
  held_ = true;
  inside_ = true;
  pointer_ = p.pointer;
}

void Toggle::pointer_move(const PointerInfo& p) {
  if (held_ && p.pointer == pointer_) inside_ = p.inside;
}

void Toggle::pointer_up(const PointerInfo& p) {
  if (!held_ || p.pointer != pointer_) return;
  held_ = inside_ = false;
  if (p.inside && interactable) set_is_on(!is_on);
}

void Toggle::pointer_cancel(const PointerInfo& p) {
  if (held_ && p.pointer == pointer_) held_ = inside_ = false;
}

Color Toggle::tint() const {
  if (!interactable) return disabled_tint;
  return held_ && inside_ ? pressed_tint : Color{};
}

}  // namespace engine

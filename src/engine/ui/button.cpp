/*
 * Turns pointer events into press, release and click, running the binding first and then the code
 * listeners. The pointer map drives it all: the first entry gives the press, and removing the last
 * gives the release.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::remove_all_listeners() {
  click_listeners_.clear();
  down_listeners_.clear();
  up_listeners_.clear();
}

bool Button::pressed() const {
  for (auto& [id, inside] : pointers_)
    if (inside) return true;
  return false;
}

void Button::notify(const std::string& binding, const std::vector<std::function<void()>>& listeners) {
  call(binding);
  auto copy = listeners;  // a listener may add or remove listeners
  for (auto& fn : copy) fn();
}

void Button::click() {
  if (!interactable) return;
  notify(on_down, down_listeners_);
  notify(on_up, up_listeners_);
  notify(on_click, click_listeners_);
}

void Button::pointer_down(const PointerInfo& p) {
  if (!interactable) return;
  bool first = pointers_.empty();
  pointers_[p.pointer] = true;
  if (first) notify(on_down, down_listeners_);
}

void Button::pointer_move(const PointerInfo& p) {
  // A pointer that did not go down here has no entry, so sliding onto the button does not press
  // it.
  if (auto it = pointers_.find(p.pointer); it != pointers_.end()) it->second = p.inside;
}

void Button::pointer_up(const PointerInfo& p) {
  // The entry goes before anything is notified, so listeners already see the new held state. A
  // button disabled while held still gets its release, but no click.
  if (!pointers_.erase(p.pointer)) return;
  if (pointers_.empty()) notify(on_up, up_listeners_);
  if (p.inside && interactable) notify(on_click, click_listeners_);
}

void Button::pointer_cancel(const PointerInfo& p) {
  if (!pointers_.erase(p.pointer)) return;
  if (pointers_.empty()) notify(on_up, up_listeners_);
}

Color Button::tint() const {
  if (!interactable) return disabled_tint;
  return pressed() ? pressed_tint : Color{};
}

}  // namespace engine

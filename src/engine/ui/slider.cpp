/*
 * Turns a pointer's place along the slider into a value from 0 to 1, and that value into anchors
 * for the fill and handle. The first pointer to press holds the slider until it is lifted or
 * cancelled, and others are ignored meanwhile. Positions are measured against the rectangle of the
 * last layout, and the new value shows once before_children_layout runs in the next one.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"

namespace engine {

void Slider::set_value_without_notify(float v) { value = std::clamp(v, 0.0f, 1.0f); }

void Slider::set_value(float v) {
  float old = value;
  set_value_without_notify(v);
  // Compared after clamping, so dragging on past an end that is already reached notifies nobody.
  if (value == old) return;
  Json j = value;
  call(on_change, &j);
  // Iterating over a copy lets a listener add or remove listeners while it runs.
  auto copy = listeners_;
  for (auto& fn : copy) fn(value);
}

void Slider::follow(const PointerInfo& p) {
  const Rect& r = layout_rect();
  float t = 0;
  switch (direction) {
    case SliderDirection::LeftToRight:
      // With x0 at 100 and a width of 200, a pointer at 150 gives 0.25; an empty rectangle gives
      // 0.
      t = r.width() > 0 ? (p.position.x - r.x0) / r.width() : 0;
      break;
    case SliderDirection::RightToLeft:
      t = r.width() > 0 ? (r.x1 - p.position.x) / r.width() : 0;
      break;
    case SliderDirection::BottomToTop:
      t = r.height() > 0 ? (p.position.y - r.y0) / r.height() : 0;
      break;
    case SliderDirection::TopToBottom:
      t = r.height() > 0 ? (r.y1 - p.position.y) / r.height() : 0;
      break;
  }
  set_value(t);
}

void Slider::pointer_down(const PointerInfo& p) {
  if (!interactable || held_) return;
  held_ = true;
  pointer_ = p.pointer;
  follow(p);
}

void Slider::pointer_move(const PointerInfo& p) {
  if (held_ && p.pointer == pointer_ && interactable) follow(p);
}

void Slider::pointer_up(const PointerInfo& p) {
  if (held_ && p.pointer == pointer_) held_ = false;
}

void Slider::pointer_cancel(const PointerInfo& p) { pointer_up(p); }

void Slider::before_children_layout() {
  float v = std::clamp(value, 0.0f, 1.0f);
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  // For a value of 0.25 the fill spans 0 to 0.25 with the handle at 0.25; reversed, it spans 0.75
  // to 1 with the handle at 0.75.
  float lo = reversed ? 1 - v : 0, hi = reversed ? 1 : v;
  float at = reversed ? 1 - v : v;
  if (GameObject* f = fill.get())
    if (auto* r = f->get<UIRect>()) {
      if (horizontal) {
        r->anchor_min = {lo, 0};
        r->anchor_max = {hi, 1};
      } else {
        r->anchor_min = {0, lo};
        r->anchor_max = {1, hi};
      }
    }
  if (GameObject* h = handle.get())
    if (auto* r = h->get<UIRect>()) {
      if (horizontal) {
        r->anchor_min = {at, 0};
        r->anchor_max = {at, 1};
      } else {
        r->anchor_min = {0, at};
        r->anchor_max = {1, at};
      }
    }
}

}  // namespace engine

/*
 * Keeps a map from pointer id to the widget holding it and turns window pointer events into widget
 * calls in canvas units. A down event hit-tests the current layout and records a capture; moves
 * and ups follow that capture without another hit test. Captures whose widget is gone or inactive
 * are dropped before the frame's events are routed. Widget callbacks can change the map, so an
 * entry is erased or re-pointed before the call that ends a widget's hold.
 */
#include "engine/ui/ui_system.h"

#include "engine/ui/widget.h"

namespace engine {
namespace {

// Disabled widgets are passed over and the climb goes on to the parents, so a press can land on an
// enabled ancestor.
Widget* widget_from(GameObject* o) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->game_object().components())
      if (auto* w = c->as<Widget>(); w && w->is_active_and_enabled()) return w;
  return nullptr;
}

// The nearest widget above `w` that takes over moving pointers.
Widget* dragging_parent(const Widget& w) {
  for (Transform* t = w.transform().parent(); t; t = t->parent())
    for (auto& c : t->game_object().components())
      if (auto* d = c->as<Widget>(); d && d->drags() && d->is_active_and_enabled()) return d;
  return nullptr;
}

}  // namespace

void UISystem::refresh_layout(Engine& engine) {
  Vec2 screen{float(Input::window_width()), float(Input::window_height())};
  input_.get(engine, screen, safe_area());
}

void UISystem::frame(Engine& engine, float) {
  drop_lost_captures();
  std::vector<PointerEvent> events = Input::take_pointer_events();
  if (events.empty()) return;
  for (const PointerEvent& e : events) route(engine, e);
}

PointerInfo UISystem::info_for(const Widget& w, const PointerEvent& e, const Capture* c) const {
  // Fallback for a widget whose canvas is not in the current layouts; otherwise the loop below
  // replaces it.
  CanvasScale scale = CanvasScale::fit(
      {1920, 1080}, {float(Input::window_width()), float(Input::window_height())}, safe_area());
  for (auto& l : layouts())
    if (l.canvas == w.canvas()) scale = l.scale;
  PointerInfo p;
  p.pointer = e.pointer;
  p.screen = e.position;
  p.position = scale.to_canvas(e.position);
  p.delta = c ? p.position - c->last : Vec2{};
  p.inside = w.hit_area().contains(p.position);
  return p;
}

void UISystem::route(Engine& engine, const PointerEvent& e) {
  switch (e.kind) {
    case PointerEvent::Kind::Down: {
      if (captures_.count(e.pointer)) {
        // The up of an earlier press never came: that press ends here.
        Capture old = captures_[e.pointer];
        captures_.erase(e.pointer);
        if (Widget* w = old.widget.get()) w->pointer_cancel(info_for(*w, e, &old));
      }
      refresh_layout(engine);
      const UINode* node = hit_test(layouts(), e.position);
      Widget* w = node ? widget_from(node->object) : nullptr;
      if (!w) return;
      PointerInfo info = info_for(*w, e, nullptr);
      // The hit object may be a child reaching outside the widget's own hit area, so the press
      // counts as inside regardless.
      info.inside = true;
      // Stored before the callback, so holder() already names this widget during pointer_down.
      captures_[e.pointer] = Capture{w->ref<Widget>(), info.position, info.position, false};
      w->pointer_down(info);
      return;
    }
    case PointerEvent::Kind::Move: {
      auto it = captures_.find(e.pointer);
      if (it == captures_.end()) return;
      Widget* w = it->second.widget.get();
      if (!w) {
        captures_.erase(it);
        return;
      }
      Capture& cap = it->second;
      PointerInfo info = info_for(*w, e, &cap);
      // With a threshold of 24, a move of exactly 24 units stays with the widget and 25 passes.
      // `moved_far` then stays set, so the parents are searched once per press.
      if (!w->drags() && !cap.moved_far && (info.position - cap.down).length() > drag_threshold) {
        cap.moved_far = true;
        if (Widget* d = dragging_parent(*w)) {
          // Copied out, since the callbacks below may erase the capture `cap` refers to.
          Vec2 down = cap.down;
          cap.widget = d->ref<Widget>();
          cap.last = info_for(*d, e, nullptr).position;
          w->pointer_cancel(info);
          PointerInfo start = info_for(*d, e, nullptr);
          // The dragging widget gets a press at the original spot, then one move covering the
          // whole distance: down at y 100 and now at 125 gives a delta of 25, so no travel is
          // lost.
          start.position = down;
          start.inside = true;
          d->pointer_down(start);
          PointerInfo moved = info_for(*d, e, nullptr);
          moved.delta = moved.position - down;
          d->pointer_move(moved);
          return;
        }
      }
      cap.last = info.position;
      w->pointer_move(info);
      return;
    }
    case PointerEvent::Kind::Up: {
      auto it = captures_.find(e.pointer);
      if (it == captures_.end()) return;
      // Copied and erased first, so the pointer is already free when pointer_up runs.
      Capture cap = it->second;
      captures_.erase(it);
      if (Widget* w = cap.widget.get()) w->pointer_up(info_for(*w, e, &cap));
      return;
    }
  }
}

void UISystem::drop_lost_captures() {
  for (auto it = captures_.begin(); it != captures_.end();) {
    Widget* w = it->second.widget.get();
    if (w && w->is_active_and_enabled() && !w->game_object().destroyed()) {
      ++it;
      continue;
    }
    Capture cap = it->second;
    long long id = it->first;
    it = captures_.erase(it);
    if (w) {
      PointerEvent e{PointerEvent::Kind::Up, id, {}};
      PointerInfo info = info_for(*w, e, &cap);
      // The made-up event has no real position, so the last known one is reported, with no
      // movement and outside.
      info.position = cap.last;
      info.delta = {};
      info.inside = false;
      w->pointer_cancel(info);
      // Picks up at the first remaining id not below this one, as the iterator from erase may be
      // stale after the callback.
      it = captures_.lower_bound(id);  // a cancel may have changed the map
    }
  }
}

GameObject* UISystem::hit_object(Engine& engine, Vec2 pixels) {
  refresh_layout(engine);
  const UINode* node = hit_test(layouts(), pixels);
  return node ? node->object : nullptr;
}

Widget* UISystem::holder(long long pointer) const {
  auto it = captures_.find(pointer);
  return it == captures_.end() ? nullptr : it->second.widget.get();
}

void UISystem::cancel_all() {
  // Moved out first, so callbacks find no held pointers and cannot disturb this loop.
  auto all = std::move(captures_);
  captures_.clear();
  for (auto& [id, cap] : all)
    if (Widget* w = cap.widget.get()) {
      PointerEvent e{PointerEvent::Kind::Up, id, {}};
      PointerInfo info = info_for(*w, e, &cap);
      info.position = cap.last;
      info.delta = {};
      info.inside = false;
      w->pointer_cancel(info);
    }
}

}  // namespace engine

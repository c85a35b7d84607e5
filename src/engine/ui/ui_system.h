// Routes pointers to the screens' widgets. Each frame it takes the input's pointer events, lays the
// screens out for the window the input reports and, per event:
// - a pointer that goes down is hit-tested from the top-most canvas and the last-drawn object
//   down; the first object that takes pointers (a widget, or an image or text marked as a raycast
//   target) gets it, and the pointer goes to the first enabled widget on that object or its
//   parents. An object that takes pointers without a widget swallows them (a panel over buttons).
// - the widget keeps that pointer until it comes up, wherever it moves, so two fingers can hold two
//   buttons at once; a tap widget (button, toggle) whose pointer moves past the drag threshold hands
//   it to the nearest dragging widget above it (a scroll list), which cancels the tap.
// - a widget that is hidden, disabled or destroyed while held gets its pointers cancelled.
// At the end of each frame it brings the screens' layout up to date, headless too (see
// layout_cache.h: it is laid out again only when something changed).
#pragma once

#include <map>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_cache.h"
#include "engine/ui/widget.h"

namespace engine {

class UISystem : public System {
 public:
  float drag_threshold = 24;  // canvas units a pointer moves before a scroll list takes it from a button

  void frame(Engine& engine, float dt) override;
  // Lays the screens out once more at the end of the frame, so rectangles read by code are current.
  void render(Engine& engine) override { refresh_layout(engine); }
  // Routes one event at once (the frame routes the input's queue through here).
  void route(Engine& engine, const PointerEvent& event);
  // The object that a pointer going down at `pixels` (window pixels) would reach first, or nullptr.
  GameObject* hit_object(Engine& engine, Vec2 pixels);
  // The widget that holds a pointer, or nullptr.
  Widget* holder(long long pointer) const;
  // Cancels every held pointer (the widgets see a cancel).
  void cancel_all();
  // The screens laid out for drawing on `screen` pixels with the given insets.
  const std::vector<CanvasLayout>& layouts_for_drawing(Engine& engine, Vec2 screen, const SafeArea& insets) {
    return drawing_.get(engine, screen, insets);
  }
  void object_destroyed(GameObject& object) override {
    input_.forget(object);
    drawing_.forget(object);
  }
  // How many times the screens were laid out for the input, wholly or in part, and how many objects
  // that placed in all (tests and benchmarks read them).
  long layouts_made() const { return input_.layouts_made(); }
  long objects_placed() const { return input_.objects_placed(); }

 private:
  struct Capture {
    Ref<Widget> widget;
    Vec2 down;  // canvas units where it went down
    Vec2 last;  // canvas units of the last event
    bool moved_far = false;
  };
  void refresh_layout(Engine& engine);
  void drop_lost_captures();
  PointerInfo info_for(const Widget& w, const PointerEvent& e, const Capture* c) const;

  const std::vector<CanvasLayout>& layouts() const { return input_.current(); }

  std::map<long long, Capture> captures_;
  LayoutCache input_, drawing_;
};

}  // namespace engine

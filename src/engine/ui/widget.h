// What the widgets (button, toggle, slider, scroll list, drag area) share: the pointer hooks the UI
// system calls, the object their bindings start from, and where the last layout put them.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/color.h"
#include "engine/ui/canvas.h"

namespace engine {

// A pointer as a widget sees it.
struct PointerInfo {
  long long pointer = -1;
  Vec2 position;        // canvas units on the widget's canvas
  Vec2 screen;          // window pixels, origin top-left
  Vec2 delta;           // canvas units moved since the last event of this pointer
  bool inside = false;  // over the widget's hit area
};

class Widget : public Component {
 public:
  bool interactable = true;  // false: takes pointers (nothing under it gets them) but does nothing
  Ref<GameObject> target;    // where its bindings start looking; empty: its own object

  // Called by the UI system for the pointer that went down on this widget, until it is released.
  virtual void pointer_down(const PointerInfo&) {}
  virtual void pointer_move(const PointerInfo&) {}
  virtual void pointer_up(const PointerInfo&) {}
  // The pointer was taken over by a dragging widget, or this widget went away while held.
  virtual void pointer_cancel(const PointerInfo&) {}
  // Whether it takes over a pointer that started on a tap widget inside it and then moved.
  virtual bool drags() const { return false; }
  // Canvas units its hit area reaches beyond its rectangle on each side.
  virtual Vec2 hit_padding_units() const { return {}; }
  // The tint its state gives the images on its object.
  virtual Color tint() const { return {}; }

  // Calls a binding from this widget (see binding.h for the lookup rule).
  void call(const std::string& binding, const Json* value = nullptr);

  // From the last layout: its rectangle, its hit area and its canvas.
  const Rect& layout_rect() const { return rect_; }
  const Rect& hit_area() const { return hit_; }
  Canvas* canvas() const { return canvas_.get(); }
  void set_layout(const Rect& rect, const Rect& hit, Canvas* canvas) {
    rect_ = rect;
    hit_ = hit;
    canvas_ = canvas ? canvas->ref<Canvas>() : Ref<Canvas>{};
  }
  // Lets a widget fix its children's layout (a slider's fill) just before they are placed.
  virtual void before_children_layout() {}

 private:
  Rect rect_, hit_;
  Ref<Canvas> canvas_;
};

}  // namespace engine

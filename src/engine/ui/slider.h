// A slider: a value from 0 to 1 set by pressing and dragging along it. Its fill object stretches
// from the start to the value and its handle sits at the value (both placed through their UIRect
// anchors, so they follow the slider's rectangle).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/named_enum.h"
#include "engine/ui/widget.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct Codec<SliderDirection> {
  static Json to_json(SliderDirection d) {
    return enum_to_json(int(d), {"left_to_right", "right_to_left", "bottom_to_top", "top_to_bottom"});
  }
  static SliderDirection from_json(const Json& j, const RefContext&) {
    return SliderDirection(enum_from_json(
        j, {"left_to_right", "right_to_left", "bottom_to_top", "top_to_bottom"}, "a slider direction"));
  }
};

class Slider : public Widget {
 public:
  float value = 0;  // 0 to 1
  SliderDirection direction = SliderDirection::LeftToRight;
  std::string on_change;   // binding, called with the new value appended when the operation takes it
  Ref<GameObject> fill;    // a UIRect stretched from the start to the value
  Ref<GameObject> handle;  // a UIRect whose anchors follow the value

  // Code listeners get the new value after the binding ran.
  void add_change_listener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }
  void remove_all_listeners() { listeners_.clear(); }
  // Sets the value, held to 0 to 1; a change runs the binding and the listeners.
  void set_value(float v);
  void set_value_without_notify(float v);

  void pointer_down(const PointerInfo& p) override;
  void pointer_move(const PointerInfo& p) override;
  void pointer_up(const PointerInfo& p) override;
  void pointer_cancel(const PointerInfo& p) override;
  bool drags() const override { return true; }
  void before_children_layout() override;

 private:
  void follow(const PointerInfo& p);
  long long pointer_ = 0;
  bool held_ = false;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine

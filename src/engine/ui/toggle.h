// An on/off switch: a click over it flips it; its check mark object is shown while it is on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

class Toggle : public Widget {
 public:
  bool is_on = false;
  std::string on_change;      // binding, called with the new state appended when the operation takes it
  Ref<GameObject> checkmark;  // active exactly while the toggle is on
  Color pressed_tint{0.78f, 0.78f, 0.78f, 1};
  Color disabled_tint{0.6f, 0.6f, 0.6f, 0.6f};

  // Code listeners get the new state after the binding ran.
  void add_change_listener(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }
  void remove_all_listeners() { listeners_.clear(); }
  // Sets the state; a change runs the binding and the listeners.
  void set_is_on(bool on);
  void set_is_on_without_notify(bool on);

  void on_start() override;
  void pointer_down(const PointerInfo& p) override;
  void pointer_move(const PointerInfo& p) override;
  void pointer_up(const PointerInfo& p) override;
  void pointer_cancel(const PointerInfo& p) override;
  Color tint() const override;

 private:
  void show_checkmark();
  long long pointer_ = 0;
  bool held_ = false, inside_ = false;
  std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace engine

// A button: press (the first pointer goes down on it), release (the last pointer comes up, wherever
// it is) and click (a pointer comes up over its hit area). Each finger is its own pointer, so two
// buttons can be held at once; a pointer that slides off and comes up elsewhere does not click.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

class Button : public Widget {
 public:
  Vec2 hit_padding{0, 0};  // canvas units the hit area reaches beyond the art, on each side
  std::string on_click;    // bindings "Type.Operation(args)"
  std::string on_down;
  std::string on_up;
  Color pressed_tint{0.78f, 0.78f, 0.78f, 1};   // images on its object while held under a pointer
  Color disabled_tint{0.6f, 0.6f, 0.6f, 0.6f};  // while not interactable

  // Code listeners, called after the bindings.
  void add_click_listener(std::function<void()> fn) { click_listeners_.push_back(std::move(fn)); }
  void add_down_listener(std::function<void()> fn) { down_listeners_.push_back(std::move(fn)); }
  void add_up_listener(std::function<void()> fn) { up_listeners_.push_back(std::move(fn)); }
  void remove_all_listeners();

  // Held by at least one pointer, and held by one that is over it now.
  bool held() const { return !pointers_.empty(); }
  bool pressed() const;
  // Runs what a tap runs: press, release and click (the console and scripts).
  void click();

  void pointer_down(const PointerInfo& p) override;
  void pointer_move(const PointerInfo& p) override;
  void pointer_up(const PointerInfo& p) override;
  void pointer_cancel(const PointerInfo& p) override;
  Vec2 hit_padding_units() const override { return hit_padding; }
  Color tint() const override;

 private:
  void notify(const std::string& binding, const std::vector<std::function<void()>>& listeners);
  std::map<long long, bool> pointers_;  // pointer -> over the hit area
  std::vector<std::function<void()>> click_listeners_, down_listeners_, up_listeners_;
};

}  // namespace engine

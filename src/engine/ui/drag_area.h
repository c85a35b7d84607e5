// An area that reports a drag: begin (a pointer goes down on it), move, and end (it comes up), with
// the pointer's current position. One pointer drags it at a time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

class DragArea : public Widget {
 public:
  // Bindings; the position [x, y] in canvas units is appended when the operation takes it.
  std::string on_begin;
  std::string on_move;
  std::string on_end;

  enum class Phase { Begin, Move, End };
  // Code listeners, called after the binding of each phase.
  void add_listener(std::function<void(Phase, const DragArea&)> fn) { listeners_.push_back(std::move(fn)); }
  void remove_all_listeners() { listeners_.clear(); }

  bool dragging() const { return dragging_; }
  // The dragging pointer's latest position, in canvas units and in window pixels (origin top-left).
  Vec2 position() const { return position_; }
  Vec2 screen_position() const { return screen_; }
  long long pointer() const { return pointer_; }

  void pointer_down(const PointerInfo& p) override;
  void pointer_move(const PointerInfo& p) override;
  void pointer_up(const PointerInfo& p) override;
  void pointer_cancel(const PointerInfo& p) override;
  bool drags() const override { return true; }

 private:
  void notify(Phase phase, const std::string& binding);
  bool dragging_ = false;
  long long pointer_ = 0;
  Vec2 position_, screen_;
  std::vector<std::function<void(Phase, const DragArea&)>> listeners_;
};

}  // namespace engine

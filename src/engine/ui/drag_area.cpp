/*
 * Follows one pointer from press to release or cancel and reports each phase to its binding, then
 * to the listeners. While a drag runs, other pointers are ignored.
 */
#include "engine/ui/drag_area.h"

namespace engine {

void DragArea::notify(Phase phase, const std::string& binding) {
  Json at = Codec<Vec2>::to_json(position_);
  call(binding, &at);
  // The copy lets a listener add or remove listeners during the calls.
  auto copy = listeners_;
  for (auto& fn : copy) fn(phase, *this);
}

void DragArea::pointer_down(const PointerInfo& p) {
  if (!interactable || dragging_) return;
  dragging_ = true;
  pointer_ = p.pointer;
  position_ = p.position;
  screen_ = p.screen;
  notify(Phase::Begin, on_begin);
}

void DragArea::pointer_move(const PointerInfo& p) {
  if (!dragging_ || p.pointer != pointer_) return;
  position_ = p.position;
  screen_ = p.screen;
  notify(Phase::Move, on_move);
}

void DragArea::pointer_up(const PointerInfo& p) {
  if (!dragging_ || p.pointer != pointer_) return;
  position_ = p.position;
  screen_ = p.screen;
  dragging_ = false;
  notify(Phase::End, on_end);
}

void DragArea::pointer_cancel(const PointerInfo& p) {
  if (!dragging_ || p.pointer != pointer_) return;
  // Cleared before notifying, so listeners see the drag as over. The last known position is kept
  // and reported.
  dragging_ = false;
  notify(Phase::End, on_end);
}

}  // namespace engine

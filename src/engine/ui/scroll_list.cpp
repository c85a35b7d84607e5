/*
 * Holds a list's scroll within the range the layout last gave through set_range; until the first
 * such call, clamped_scroll returns the scroll untouched.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>

namespace engine {

void ScrollList::set_range(Vec2 lo, Vec2 hi, Vec2 start) {
  lo_ = lo;
  hi_ = hi;
  start_ = start;
  ranged_ = true;
}

Vec2 ScrollList::clamped_scroll() {
  if (!ranged_) return scroll;
  if (to_start_) {
    scroll = start_;
    to_start_ = false;
  }
  // A direction that is switched off is put back to its start and does not keep its last scroll.
  scroll.x = horizontal ? std::clamp(scroll.x, lo_.x, hi_.x) : start_.x;
  scroll.y = vertical ? std::clamp(scroll.y, lo_.y, hi_.y) : start_.y;
  return scroll;
}

void ScrollList::scroll_by(Vec2 by) {
  if (horizontal) scroll.x += by.x;
  if (vertical) scroll.y += by.y;
  clamped_scroll();
}

void ScrollList::pointer_move(const PointerInfo& p) {
  if (interactable) scroll_by(p.delta);
}

}  // namespace engine

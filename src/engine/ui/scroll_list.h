// A scrolling list: dragging inside it moves its content child, held so that the content always
// covers the list (or, when shorter, stays at its start). Its children are drawn and take pointers
// only inside the list's rectangle. A tap widget inside it (a button in a row) hands its pointer
// over to the list once the pointer has moved past the UI system's drag threshold.
#pragma once

#include "engine/ui/widget.h"

namespace engine {

class ScrollList : public Widget {
 public:
  Ref<GameObject> content;  // a direct child: the part that moves
  bool vertical = true;     // drags move the content up and down
  bool horizontal = false;  // drags move it sideways
  bool clip = true;         // children are seen and touched only inside the list
  Vec2 scroll{0, 0};  // how far the content is moved from its laid-out place, canvas units (x right, y up)

  // Moves the content back so that its top and left edges meet the list's (at the next layout).
  void scroll_to_start() { to_start_ = true; }
  // Moves the content by `by` canvas units, held in range.
  void scroll_by(Vec2 by);

  void pointer_move(const PointerInfo& p) override;
  bool drags() const override { return true; }

  // Set by the layout: the range `scroll` may take and where it starts, canvas units.
  void set_range(Vec2 lo, Vec2 hi, Vec2 start);
  Vec2 range_min() const { return lo_; }
  Vec2 range_max() const { return hi_; }
  // A scroll_to_start waits for the next layout.
  bool start_pending() const { return to_start_; }
  // Held in range; applies a pending scroll_to_start.
  Vec2 clamped_scroll();

 private:
  Vec2 lo_, hi_, start_;
  bool ranged_ = false, to_start_ = false;
};

}  // namespace engine

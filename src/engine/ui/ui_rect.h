// Placement of a screen object inside its parent's rectangle, in canvas units.
//
// The anchors pick a region of the parent (fractions 0 to 1, (0, 0) bottom-left). When anchor_min
// and anchor_max meet, the object's size is `size`; when they span a region, `size` is added to
// that region's size (so [0, 0] with anchors [0, 0]..[1, 1] fills the parent exactly). The pivot
// (fractions of the object's own size) is placed at the anchors' reference point plus `offset`.
// The object's transform scale (x and y) scales it about its pivot, children included; the
// transform's position and rotation are not used on screens.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/canvas.h"

namespace engine {

class UIRect : public Component {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};  // canvas units
  Vec2 offset{0, 0};    // canvas units from the anchors' reference point to the pivot

  // The rectangle inside a parent rectangle, before this object's scale.
  Rect place_in(const Rect& parent) const;
  // The pivot's position for a placed rectangle.
  Vec2 pivot_point(const Rect& placed) const {
    return {placed.x0 + placed.width() * pivot.x, placed.y0 + placed.height() * pivot.y};
  }

  // From the last layout: the rectangle on its canvas, in canvas units, scale included.
  const Rect& rect() const { return rect_; }
  void set_layout_rect(const Rect& r) { rect_ = r; }

 private:
  Rect rect_;
};

}  // namespace engine

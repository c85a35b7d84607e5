/*
 * Resolves anchors, size, pivot and offset into a rectangle.
 */
#include "engine/ui/ui_rect.h"

namespace engine {

Rect UIRect::place_in(const Rect& parent) const {
  float pw = parent.width(), ph = parent.height();
  Rect anchors{parent.x0 + pw * anchor_min.x, parent.y0 + ph * anchor_min.y, parent.x0 + pw * anchor_max.x,
               parent.y0 + ph * anchor_max.y};
  // Parent x 0 to 200, both anchors 0.5, pivot 0, size 100, offset 10: w = 100, at.x = 110, result
  // 110 to 210.
  float w = anchors.width() + size.x, h = anchors.height() + size.y;
  Vec2 at{anchors.x0 + anchors.width() * pivot.x + offset.x,
          anchors.y0 + anchors.height() * pivot.y + offset.y};
  return {at.x - w * pivot.x, at.y - h * pivot.y, at.x + w * (1 - pivot.x), at.y + h * (1 - pivot.y)};
}

}  // namespace engine

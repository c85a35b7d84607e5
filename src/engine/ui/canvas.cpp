/*
 * Computes how a canvas maps onto the window's safe area and converts its rectangles to pixels.
 * The insets are shared state, kept by the engine.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {
namespace {

// The insets belong to the engine, like the window they describe.
SafeArea& insets_storage() { return Engine::area_state<SafeArea>(); }

}  // namespace

Rect Rect::intersect(const Rect& o) const {
  Rect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  // Rectangles that do not meet would come out inverted; collapsing them keeps x0 <= x1 and y0 <=
  // y1.
  if (r.x1 < r.x0) r.x1 = r.x0;
  if (r.y1 < r.y0) r.y1 = r.y0;
  return r;
}

void set_safe_area(const SafeArea& insets) { insets_storage() = insets; }
const SafeArea& safe_area() { return insets_storage(); }

CanvasScale CanvasScale::fit(Vec2 reference, Vec2 screen, const SafeArea& insets) {
  float w = std::max(1.0f, screen.x - insets.left - insets.right);
  float h = std::max(1.0f, screen.y - insets.top - insets.bottom);
  float ref_w = std::max(1.0f, reference.x), ref_h = std::max(1.0f, reference.y);
  CanvasScale c;
  // A 2400x1080 area with a 1920x1080 reference gives min(1.25, 1) = 1, so the canvas is 2400x1080
  // units.
  c.scale = std::min(w / ref_w, h / ref_h);
  c.size = {w / c.scale, h / c.scale};
  // Pixel y runs down, so the bottom edge is the top inset plus the height.
  c.origin = {insets.left, insets.top + h};
  return c;
}

Rect CanvasScale::rect_to_pixels(const Rect& canvas) const {
  Vec2 top_left = to_pixels(Vec2{canvas.x0, canvas.y1});
  Vec2 bottom_right = to_pixels(Vec2{canvas.x1, canvas.y0});
  return {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
}

}  // namespace engine

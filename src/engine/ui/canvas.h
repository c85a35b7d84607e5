// Screens are laid out on a canvas of canvas units over the window's safe area.
//
// The canvas rule: the scale (pixels per canvas unit) is the smaller of safe width / 1920 and safe
// height / 1080, so the whole 1920x1080 reference always fits and nothing is stretched. The canvas
// then covers the entire safe area: on a window wider than 16:9 (up to 22:9) it is wider than 1920
// units, on one narrower (down to 4:3) taller than 1080, and widgets anchored to an edge or corner
// sit at the real edge while centred ones keep their reference size. Canvas units run from the
// bottom-left corner of the safe area, x to the right and y up.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

// An axis-aligned rectangle from (x0, y0) to (x1, y1), x0 <= x1 and y0 <= y1.
struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  Vec2 center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  // Grown by `by` on each side (shrunk when negative).
  Rect expanded(Vec2 by) const { return {x0 - by.x, y0 - by.y, x1 + by.x, y1 + by.y}; }
  // The common part; empty (zero size) when they do not meet.
  Rect intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

// Insets of the safe area from the window's edges, in window pixels (a notch, rounded corners).
struct SafeArea {
  float left = 0, top = 0, right = 0, bottom = 0;
};
// The insets every canvas keeps clear. The desktop has none; a phone backend or the console sets them.
void set_safe_area(const SafeArea& insets);
const SafeArea& safe_area();

// Where a canvas lies on a screen of some size in pixels (origin top-left, y down).
struct CanvasScale {
  float scale = 1;  // pixels per canvas unit
  Vec2 origin;      // pixel position of the canvas's bottom-left corner
  Vec2 size;        // canvas units

  // The canvas rule above, for a reference size (1920x1080), a screen and its insets (pixels).
  static CanvasScale fit(Vec2 reference, Vec2 screen, const SafeArea& insets);
  Vec2 to_pixels(Vec2 canvas) const { return {origin.x + canvas.x * scale, origin.y - canvas.y * scale}; }
  Vec2 to_canvas(Vec2 pixels) const { return {(pixels.x - origin.x) / scale, (origin.y - pixels.y) / scale}; }
  // A canvas rectangle in pixels: (x0, y0) top-left, (x1, y1) bottom-right.
  Rect rect_to_pixels(const Rect& canvas) const;
};

// The root of a screen: its object and descendants with UIRect form the screen's layout.
class Canvas : public Component {
 public:
  Vec2 reference_size{1920, 1080};  // canvas units the layout is designed for
  int sort_order = 0;               // canvases draw in this order (then by creation), higher on top
};

}  // namespace engine

// Lays out every screen: each canvas's objects get their rectangles in canvas units, in draw order
// (a parent before its children, children in order), with the clipping of scroll lists and the
// areas that take pointers. The UI system hit-tests on it and the renderer draws from it.
#pragma once

#include <vector>

#include "engine/ui/canvas.h"

namespace engine {

class Engine;
class LayoutRecord;
class Widget;

struct UINode {
  GameObject* object = nullptr;
  Rect rect;                 // canvas units
  float scale = 1;           // canvas units per unit of the object's own space (its scale and its parents')
  bool clipped = false;      // drawn and touched only inside `clip`
  Rect clip;                 // canvas units
  Widget* widget = nullptr;  // the first enabled widget on the object
  bool blocks = false;       // an image or text that takes pointers is on it
  Rect hit;                  // where it takes pointers: its rectangle grown by the widget's padding
};

// What an object's parent handed it when the layout placed it: laying the object out again from
// this gives its part of the screen exactly as laying out the whole screen would, while nothing
// above it changed.
struct NodePlacement {
  Rect local;                            // its rectangle in its parent's space, before its own scale
  float sx = 1, sy = 1, tx = 0, ty = 0;  // its parent's space onto the canvas: scale, then move
  bool clipped = false;                  // its parent's clipping
  Rect clip;
};

struct CanvasLayout {
  Canvas* canvas = nullptr;
  CanvasScale scale;
  std::vector<UINode> nodes;  // draw order
};

// Every active root canvas on a screen of `screen` pixels with the given insets, bottom-most first.
// Stores the results in the UIRects, widgets and canvases too; `record` notes what it read.
std::vector<CanvasLayout> layout_canvases(Engine& engine, Vec2 screen, const SafeArea& insets,
                                          LayoutRecord* record = nullptr);

// Lays one object of `canvas` out again, children included, from where the last layout placed it;
// appends its nodes to `nodes` in draw order and notes what it read in `record`.
void layout_subtree(Canvas& canvas, GameObject& object, const NodePlacement& at, std::vector<UINode>& nodes,
                    LayoutRecord* record);

// The top-most node that takes pointers at a point in pixels, or nullptr; `canvas_out` gets its canvas.
const UINode* hit_test(const std::vector<CanvasLayout>& layouts, Vec2 pixels,
                       const CanvasLayout** canvas_out = nullptr);

}  // namespace engine

/*
 * Turns the tree of objects under each root canvas into a flat list of nodes in draw order, and
 * finds the node under a pointer. The walk goes down from a canvas: each object gets a rectangle
 * in its parent's space, an affine maps that onto the canvas, and the object then places its own
 * children. Results also go into the UIRects, widgets and scroll lists on the way, so laying out
 * changes components. A record, when given, follows the same walk so that a single subtree can be
 * laid out again later.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_cache.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

// Scale then move: maps an object's own space onto its canvas.
struct Affine {
  float sx = 1, sy = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
  Rect apply(const Rect& r) const {
    // A negative scale swaps the corners, so they are sorted again to keep x0 <= x1 and y0 <= y1.
    Vec2 a = apply(Vec2{r.x0, r.y0}), b = apply(Vec2{r.x1, r.y1});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  // This, then a scale of `s` about `pivot` in the space this maps from.
  Affine scaled_about(Vec2 pivot, Vec2 s) const {
    // The move keeps the pivot in place: pivot 50 with scale 2 gives tx = 50 - 100 = -50, and 50 *
    // 2 - 50 is 50 again.
    Affine inner{s.x, s.y, pivot.x - pivot.x * s.x, pivot.y - pivot.y * s.y};
    return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
  }
};

template <class T>
T* enabled(const GameObject& o) {
  for (auto& c : o.components())
    if (auto* t = c->as<T>(); t && t->enabled()) return t;
  return nullptr;
}

// Grid cells are numbered and counted from this list, so a hidden child leaves no gap.
std::vector<GameObject*> active_children(const GameObject& o) {
  std::vector<GameObject*> out;
  for (Transform* t : o.transform().children())
    if (t->game_object().active_self() && !t->game_object().destroyed()) out.push_back(&t->game_object());
  return out;
}

class Builder {
 public:
  Builder(Canvas& canvas, std::vector<UINode>& nodes, LayoutRecord* record)
      : canvas_(canvas), nodes_(nodes), record_(record) {}

  void node(GameObject& o, const Rect& local, const Affine& parent, bool clipped, const Rect& clip) {
    // Opened once per node pushed and closed after the children, so record and node list share the
    // same order; LayoutCache finds nodes by that offset.
    if (record_) record_->open(o, {local, parent.sx, parent.sy, parent.tx, parent.ty, clipped, clip});
    UIRect* ur = o.get<UIRect>();
    Vec2 pivot = ur ? ur->pivot_point(local) : local.center();
    Vec3 s = o.transform().local_scale();
    // The canvas object's own scale is ignored.
    Affine xf = &o == &canvas_.game_object() ? parent : parent.scaled_about(pivot, {s.x, s.y});

    UINode n;
    n.object = &o;
    n.rect = xf.apply(local);
    n.scale = xf.sy;
    n.clipped = clipped;
    n.clip = clip;
    n.widget = enabled<Widget>(o);
    for (auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (auto* img = c->as<Image>(); img && img->raycast_target) n.blocks = true;
      if (auto* txt = c->as<Text>(); txt && txt->raycast_target) n.blocks = true;
    }
    n.hit = n.widget ? n.rect.expanded(n.widget->hit_padding_units()) : n.rect;
    if (ur) ur->set_layout_rect(n.rect);
    if (n.widget) {
      n.widget->set_layout(n.rect, n.hit, &canvas_);
      // Runs before the children are placed, so a change it makes to their rectangles counts in
      // this same pass.
      n.widget->before_children_layout();
    }
    nodes_.push_back(n);

    auto* list = enabled<ScrollList>(o);
    bool child_clipped = clipped;
    Rect child_clip = clip;
    if (list && list->clip) {
      // A list inside another shows only where both overlap; the list's own node keeps its
      // parent's clipping.
      child_clip = clipped ? clip.intersect(n.rect) : n.rect;
      child_clipped = true;
    }
    GridLayout* grid = enabled<GridLayout>(o);
    std::vector<GameObject*> kids = active_children(o);
    for (size_t i = 0; i < kids.size(); ++i) {
      GameObject& kid = *kids[i];
      Rect r;
      if (grid) {
        r = grid->cell(local, int(i), int(kids.size()));
      } else if (UIRect* kr = kid.get<UIRect>()) {
        r = fitted(kid, *kr, kr->place_in(local));
      } else {
        r = local;
      }
      if (list && list->content.get() == &kid) r = scrolled(*list, local, r, xf);
      node(kid, r, xf, child_clipped, child_clip);
    }
    if (record_) record_->close();
  }

 private:
  // A grid that fits its cells takes the size they need, about its pivot.
  static Rect fitted(const GameObject& o, const UIRect& ur, Rect r) {
    GridLayout* grid = enabled<GridLayout>(o);
    if (!grid || grid->fit == FitContent::None) return r;
    // The width comes from the placement, the height from the cells. With pivot.y 1 and the pivot
    // point at 100, a wanted height of 300 gives y from -200 to 100: it grows downwards.
    Vec2 want = grid->preferred_size(r.width(), int(active_children(o).size()));
    Vec2 pivot = ur.pivot_point(r);
    r.y0 = pivot.y - want.y * ur.pivot.y;
    r.y1 = r.y0 + want.y;
    if (grid->fit == FitContent::Both) {
      r.x0 = pivot.x - want.x * ur.pivot.x;
      r.x1 = r.x0 + want.x;
    }
    return r;
  }

  // The content of a scroll list, moved by its scroll; also tells the list its range.
  static Rect scrolled(ScrollList& list, const Rect& view, const Rect& c, const Affine& xf) {
    Vec2 lo, hi, start;
    start.y = lo.y = hi.y = view.y1 - c.y1;  // the content's top at the list's top
    // View 0 to 100 and content -200 to 100: start and lo are 0, hi is 200, which brings the
    // bottom edges together. Shorter content keeps lo equal to hi and cannot move.
    if (c.height() > view.height()) hi.y = view.y0 - c.y0;
    start.x = lo.x = hi.x = view.x0 - c.x0;  // its left edge at the list's left
    if (c.width() > view.width()) lo.x = view.x1 - c.x1;
    // The range must be set before the scroll is clamped to it. Both are in canvas units, hence
    // the scaling here and the division below, which a zero scale skips.
    list.set_range({lo.x * xf.sx, lo.y * xf.sy}, {hi.x * xf.sx, hi.y * xf.sy},
                   {start.x * xf.sx, start.y * xf.sy});
    Vec2 d = list.clamped_scroll();
    float dx = xf.sx != 0 ? d.x / xf.sx : 0, dy = xf.sy != 0 ? d.y / xf.sy : 0;
    return {c.x0 + dx, c.y0 + dy, c.x1 + dx, c.y1 + dy};
  }

  Canvas& canvas_;
  std::vector<UINode>& nodes_;
  LayoutRecord* record_;
};

}  // namespace

std::vector<CanvasLayout> layout_canvases(Engine& engine, Vec2 screen, const SafeArea& insets,
                                          LayoutRecord* record) {
  std::vector<Canvas*> canvases;
  root_canvases(engine, canvases);
  if (record) record->clear();
  std::vector<CanvasLayout> out;
  for (Canvas* c : canvases) {
    CanvasLayout layout;
    layout.canvas = c;
    layout.scale = CanvasScale::fit(c->reference_size, screen, insets);
    Builder(*c, layout.nodes, record)
        .node(c->game_object(), Rect{0, 0, layout.scale.size.x, layout.scale.size.y}, Affine{}, false, Rect{});
    out.push_back(std::move(layout));
  }
  return out;
}

// The stored rectangle already includes the parent's grid, fit and scroll, none of which is worked
// out again here.
void layout_subtree(Canvas& canvas, GameObject& object, const NodePlacement& at, std::vector<UINode>& nodes,
                    LayoutRecord* record) {
  Builder(canvas, nodes, record).node(object, at.local, Affine{at.sx, at.sy, at.tx, at.ty}, at.clipped, at.clip);
}

// Walks canvases and nodes backwards, so the first match is the one drawn last. The result points
// into `layouts` and may have no widget, when an image or text merely blocks.
const UINode* hit_test(const std::vector<CanvasLayout>& layouts, Vec2 pixels,
                       const CanvasLayout** canvas_out) {
  for (auto l = layouts.rbegin(); l != layouts.rend(); ++l) {
    Vec2 p = l->scale.to_canvas(pixels);
    for (auto n = l->nodes.rbegin(); n != l->nodes.rend(); ++n) {
      if (!n->widget && !n->blocks) continue;
      if (!n->hit.contains(p) || (n->clipped && !n->clip.contains(p))) continue;
      if (n->object->destroyed() || !n->object->active_in_hierarchy()) continue;
      if (canvas_out) *canvas_out = &*l;
      return &*n;
    }
  }
  return nullptr;
}

}  // namespace engine

/*
 * Decides whether the last layout can be used again. While layout_canvases runs, LayoutRecord::add
 * writes down what it reads of each object as 32-bit words; later LayoutRecord::matches reads the
 * same objects again and compares word by word. Both go through read_object, with a Writer or a
 * Checker as the sink. LayoutCache::get tests the screen, the root canvases and then the record,
 * and lays everything out anew at the first difference.
 */
#include "engine/ui/layout_cache.h"

#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

// Takes the bits, not the value: 0.0 and -0.0 give different words, while a NaN with unchanged
// bits agrees with itself and does not force a new layout every time.
uint32_t word(float v) {
  uint32_t w;
  std::memcpy(&w, &v, sizeof w);
  return w;
}
uint32_t word(int v) { return uint32_t(v); }
uint32_t word(bool v) { return v ? 1u : 0u; }
uint32_t word(const Ref<GameObject>& r) {
  const GameObject* o = r.get();
  return o ? uint32_t(o->instance_id()) : 0u;
}

// What a component is, for the layout: found once when the layout is made.
enum Part : uint8_t { kRect = 1, kWidget = 2, kList = 4, kSlider = 8, kGrid = 16, kImage = 32, kText = 64 };

// The bits add up, since one component can be several parts: a Slider is a Widget too and gets 2 +
// 8 = 10, so both its padding and its value are read.
uint8_t parts_of(const Component& c) {
  uint8_t m = 0;
  if (c.is<UIRect>()) m |= kRect;
  if (c.is<Widget>()) m |= kWidget;
  if (c.is<ScrollList>()) m |= kList;
  if (c.is<Slider>()) m |= kSlider;
  if (c.is<GridLayout>()) m |= kGrid;
  if (c.is<Image>()) m |= kImage;
  if (c.is<Text>()) m |= kText;
  return m;
}

// Appends the words it is given.
struct Writer {
  std::vector<uint32_t>& out;
  bool same = true;
  void operator()(uint32_t w) { out.push_back(w); }
};

// Compares the words it is given with those written before; stops agreeing at the first difference.
struct Checker {
  const uint32_t* at;
  const uint32_t* end;
  bool same = true;
  void operator()(uint32_t w) {
    if (same && at != end && *at == w)
      ++at;
    else
      same = false;
  }
};

// What the layout reads of one object, in a fixed order. The parts of its components come from
// `parts` when checking (they were found when it was written, and hold while the components' ids
// agree) and are found and appended to `found` when writing.
template <class Sink>
void read_object(const GameObject& o, Sink& sink, const uint8_t* parts, std::vector<uint8_t>* found) {
  // A field that the layout starts to read must be added to this sequence, or changing it would
  // leave the old layout in use. An object with one enabled or disabled UIRect and no children
  // gives 6 + 12 + 1 = 19 words.
  sink(word(o.instance_id()));
  sink(word(o.active_self()));
  sink(word(o.destroyed()));
  Vec3 s = o.transform().local_scale();
  sink(word(s.x));
  sink(word(s.y));
  const auto& components = o.components();
  sink(word(int(components.size())));
  for (size_t i = 0; i < components.size(); ++i) {
    const Component* c = components[i].get();
    sink(word(c->instance_id()));
    // This also protects parts[i] and the casts below: when components were added, the count word
    // has already differed, so no part beyond the noted ones is looked up.
    if (!sink.same) return;  // another component: its parts are not the ones noted
    sink(word(c->enabled()));
    uint8_t m;
    if (found) {
      m = parts_of(*c);
      found->push_back(m);
    } else {
      m = parts[i];
    }
    if (m & kRect) {
      auto* r = static_cast<const UIRect*>(c);
      for (Vec2 v : {r->anchor_min, r->anchor_max, r->pivot, r->size, r->offset}) {
        sink(word(v.x));
        sink(word(v.y));
      }
    }
    if (m & kWidget) {
      Vec2 pad = c->as<Widget>()->hit_padding_units();
      sink(word(pad.x));
      sink(word(pad.y));
    }
    if (m & kList) {
      auto* l = c->as<ScrollList>();
      sink(word(l->scroll.x));
      sink(word(l->scroll.y));
      sink(word(l->horizontal));
      sink(word(l->vertical));
      sink(word(l->clip));
      sink(word(l->start_pending()));
      sink(word(l->content));
    }
    if (m & kSlider) {
      auto* sl = c->as<Slider>();
      sink(word(sl->value));
      sink(word(int(sl->direction)));
      sink(word(sl->fill));
      sink(word(sl->handle));
    }
    if (m & kGrid) {
      auto* g = static_cast<const GridLayout*>(c);
      for (Vec2 v : {g->cell_size, g->spacing, g->padding}) {
        sink(word(v.x));
        sink(word(v.y));
      }
      sink(word(g->columns));
      sink(word(int(g->align)));
      sink(word(int(g->fit)));
    }
    if (m & kImage) sink(word(static_cast<const Image*>(c)->raycast_target));
    if (m & kText) sink(word(static_cast<const Text*>(c)->raycast_target));
  }
  const auto& children = o.transform().children();
  sink(word(int(children.size())));
  for (const Transform* t : children) {
    // Hidden children are noted here although the layout skips them and they get no record of
    // their own; showing one is therefore noticed through its parent.
    const GameObject& child = t->game_object();
    sink(word(child.instance_id()));
    sink(word(child.active_self()));
    sink(word(child.destroyed()));
  }
}

bool under_another_canvas(const Canvas& c) {
  for (Transform* t = c.transform().parent(); t; t = t->parent())
    if (t->game_object().get<Canvas>()) return true;
  return false;
}

}  // namespace

void root_canvases(Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : engine.components_of<Canvas>())
    if (c->is_active_and_enabled() && !c->game_object().destroyed() && !under_another_canvas(*c)) out.push_back(c);
  // Canvases with equal sort orders keep the order they were collected in: orders 5, 0, 5 become
  // 0, then the first 5, then the second.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
}

// LayoutRecord ------------------------------------------------------------------------------------

void LayoutRecord::clear() {
  nodes_.clear();
  words_.clear();
  parts_.clear();
  objects_.clear();
}

void LayoutRecord::add(const GameObject& object) {
  uint32_t begin = uint32_t(words_.size());
  uint32_t parts = uint32_t(parts_.size());
  Writer w{words_};
  read_object(object, w, nullptr, &parts_);
  nodes_.push_back({&object, begin, uint32_t(words_.size()), parts});
  objects_.insert(&object);
}

bool LayoutRecord::matches() const {
  // Parents come before their children: an object that left a laid-out parent shows there first,
  // before its own record (which may be gone with it) is read.
  for (const Node& n : nodes_) {
    Checker check{words_.data() + n.begin, words_.data() + n.end};
    read_object(*n.object, check, parts_.data() + n.parts, nullptr);
    // Agreement alone is not enough: the object must also use up all of its recorded words.
    if (!check.same || check.at != check.end) return false;
  }
  return true;
}

// LayoutCache -------------------------------------------------------------------------------------

bool LayoutCache::canvases_same(Engine& engine) const {
  // A scratch list held between calls, so its storage is reused; root_canvases empties it before
  // filling it.
  auto& roots = roots_;
  root_canvases(engine, roots);
  if (roots.size() != canvases_.size()) return false;
  for (size_t i = 0; i < roots.size(); ++i) {
    CanvasKey k{roots[i]->instance_id(), roots[i]->sort_order, roots[i]->reference_size};
    if (!(k == canvases_[i])) return false;
  }
  return true;
}

const std::vector<CanvasLayout>& LayoutCache::get(Engine& engine, Vec2 screen, const SafeArea& insets) {
  bool same_screen = screen == screen_ && insets.left == insets_.left && insets.top == insets_.top &&
                     insets.right == insets_.right && insets.bottom == insets_.bottom;
  // The order of these tests matters. forget clears valid_ when a recorded object is going, so the
  // record's pointers are not followed after that; canvases_same comes before matches because a
  // root canvas has no recorded parent through which its absence would show.
  if (valid_ && same_screen && canvases_same(engine) && record_.matches()) return layouts_;
  layouts_ = layout_canvases(engine, screen, insets, &record_);
  canvases_.clear();
  for (const CanvasLayout& l : layouts_)
    canvases_.push_back({l.canvas->instance_id(), l.canvas->sort_order, l.canvas->reference_size});
  screen_ = screen;
  insets_ = insets;
  valid_ = true;
  ++made_;
  return layouts_;
}

void LayoutCache::forget(const GameObject& object) {
  // An object that the layout did not place, such as a hidden one, leaves the layout valid.
  if (valid_ && record_.holds(&object)) valid_ = false;
}

}  // namespace engine

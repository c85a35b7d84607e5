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
  void operator()(uint32_t w) { out.push_back(w); }
  void inner(uint32_t w) { out.push_back(w); }
  bool key(uint32_t w, bool) {
    out.push_back(w);
    return true;
  }
};

// Compares the words it is given with those written before. The words come in two kinds: those
// the object's parent places it by (its rectangle, its components) and those only its own node
// lays out (its scale, a slider's value, a list's scroll, where it takes pointers, its children
// unless it fits them). Keys (counts, components' ids) tell what the words after them are: when
// one differs, the comparison stops. While the keys agree there are as many words as written.
struct Checker {
  const uint32_t* at;
  uint32_t outer = 0;  // nonzero: something its parent places it by differs
  uint32_t inside = 0;  // nonzero: something its own node lays out differs
  void operator()(uint32_t w) { outer |= *at++ ^ w; }
  void inner(uint32_t w) { inside |= *at++ ^ w; }
  bool key(uint32_t w, bool is_inner) {
    if (*at++ == w) return true;
    (is_inner ? inside : outer) = 1;
    return false;
  }
};

void rect_words(const UIRect& r, auto& sink) {
  for (const Vec2* v : {&r.anchor_min, &r.anchor_max, &r.pivot, &r.size, &r.offset}) {
    sink(word(v->x));
    sink(word(v->y));
  }
}

// What the layout reads of one object, in a fixed order. The parts of its components come from
// `parts` when checking (they were found when it was written, and hold while the components' ids
// agree) and are found and appended to `found` when writing.
template <class Sink>
void read_object(const GameObject& o, Sink& sink, const uint8_t* parts, std::vector<uint8_t>* found) {
  sink(word(o.instance_id()));
  sink(word(o.active_self()));
  sink(word(o.destroyed()));
  Vec3 s = o.transform().local_scale();
  sink.inner(word(s.x));
  sink.inner(word(s.y));
  const auto& components = o.components();
  if (!sink.key(uint32_t(components.size()), false)) return;
  bool fits = false;  // a grid that takes the size its cells need: its parent places it by them
  for (size_t i = 0; i < components.size(); ++i) {
    const Component* c = components[i].get();
    if (!sink.key(word(c->instance_id()), false)) return;  // another component: not the parts noted
    sink(word(c->enabled()));
    uint8_t m;
    if (found) {
      m = parts_of(*c);
      found->push_back(m);
    } else {
      m = parts[i];
    }
    if (m == 0) continue;
    if (m & kRect) rect_words(*static_cast<const UIRect*>(c), sink);
    if (m & kWidget) {
      Vec2 pad = c->as<Widget>()->hit_padding_units();
      sink.inner(word(pad.x));
      sink.inner(word(pad.y));
    }
    if (m & kList) {
      auto* l = c->as<ScrollList>();
      sink.inner(word(l->scroll.x));
      sink.inner(word(l->scroll.y));
      sink.inner(word(l->horizontal));
      sink.inner(word(l->vertical));
      sink.inner(word(l->clip));
      sink.inner(word(l->start_pending()));
      sink.inner(word(l->content));
    }
    if (m & kSlider) {
      auto* sl = c->as<Slider>();
      sink.inner(word(sl->value));
      sink.inner(word(int(sl->direction)));
      sink.inner(word(sl->fill));
      sink.inner(word(sl->handle));
    }
    if (m & kGrid) {
      auto* g = static_cast<const GridLayout*>(c);
      for (const Vec2* v : {&g->cell_size, &g->spacing, &g->padding}) {
        sink(word(v->x));
        sink(word(v->y));
      }
      sink(word(g->columns));
      sink(word(int(g->align)));
      sink(word(int(g->fit)));
      fits = fits || (c->enabled() && g->fit != FitContent::None);
    }
    if (m & kImage) sink.inner(word(static_cast<const Image*>(c)->raycast_target));
    if (m & kText) sink.inner(word(static_cast<const Text*>(c)->raycast_target));
  }
  // The children are laid out by this object's own node, unless it fits them.
  const auto& children = o.transform().children();
  if (!sink.key(uint32_t(children.size()), !fits)) return;
  for (const Transform* t : children) {
    const GameObject& child = t->game_object();
    uint32_t w[3] = {word(child.instance_id()), word(child.active_self()), word(child.destroyed())};
    for (uint32_t x : w)
      if (fits)
        sink(x);
      else
        sink.inner(x);
  }
}

bool under(const Ref<GameObject>& r, const GameObject& top) {
  for (Transform* t = r.get() ? &r.get()->transform() : nullptr; t; t = t->parent())
    if (&t->game_object() == &top) return true;
  return !r.get();
}

// Whether laying out `o` moves objects outside its subtree: a slider whose fill or handle is
// elsewhere on the screen.
bool places_outside(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* s = c->as<Slider>(); s && (!under(s->fill, o) || !under(s->handle, o))) return true;
  return false;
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
  open_.clear();
  words_.clear();
  parts_.clear();
  live_words_ = live_parts_ = 0;
  objects_.clear();
}

void LayoutRecord::open(GameObject& object, const NodePlacement& at) {
  uint32_t begin = uint32_t(words_.size());
  uint32_t parts = uint32_t(parts_.size());
  Writer w{words_};
  read_object(object, w, nullptr, &parts_);
  int parent = open_.empty() ? -1 : int(open_.back());
  open_.push_back(uint32_t(nodes_.size()));
  nodes_.push_back({&object, begin, uint32_t(words_.size()), parts, uint32_t(parts_.size()), parent, 0, at});
  live_words_ += words_.size() - begin;
  live_parts_ += parts_.size() - parts;
  ++objects_[&object];
}

void LayoutRecord::close() {
  nodes_[open_.back()].subtree_end = uint32_t(nodes_.size());
  open_.pop_back();
}

void LayoutRecord::changed(std::vector<uint32_t>& roots) const {
  roots.clear();
  // Parents come before their children: an object that left a laid-out parent shows there first,
  // and the subtree laid out again is passed over unread (the object may be gone with it).
  for (uint32_t i = 0; i < nodes_.size();) {
    const Node& n = nodes_[i];
    Checker check{words_.data() + n.begin};
    read_object(*n.object, check, parts_.data() + n.parts, nullptr);
    bool placed_same = check.outer == 0;
    if (placed_same && check.inside == 0) {
      ++i;
      continue;
    }
    uint32_t from = placed_same || n.parent < 0 ? i : uint32_t(n.parent);
    if (placed_same && places_outside(*n.object))
      while (nodes_[from].parent >= 0) from = uint32_t(nodes_[from].parent);
    // Its parent's subtree takes in the parts found under it so far.
    while (!roots.empty() && roots.back() >= from) roots.pop_back();
    roots.push_back(from);
    i = nodes_[from].subtree_end;
  }
}

void LayoutRecord::replace(uint32_t i, const LayoutRecord& fresh) {
  uint32_t end = nodes_[i].subtree_end;
  int parent = nodes_[i].parent;
  for (uint32_t k = i; k < end; ++k) {
    const Node& n = nodes_[k];
    live_words_ -= n.end - n.begin;
    live_parts_ -= n.parts_end - n.parts;
    if (auto it = objects_.find(n.object); it != objects_.end() && --it->second == 0) objects_.erase(it);
  }
  // The fresh words and parts go after the old ones, which stay until the record is compacted.
  uint32_t word_base = uint32_t(words_.size()), part_base = uint32_t(parts_.size());
  words_.insert(words_.end(), fresh.words_.begin(), fresh.words_.end());
  parts_.insert(parts_.end(), fresh.parts_.begin(), fresh.parts_.end());
  live_words_ += fresh.words_.size();
  live_parts_ += fresh.parts_.size();
  int delta = int(fresh.nodes_.size()) - int(end - i);
  for (uint32_t k = 0; k < i; ++k)
    if (nodes_[k].subtree_end >= end) nodes_[k].subtree_end = uint32_t(int(nodes_[k].subtree_end) + delta);
  for (uint32_t k = end; k < nodes_.size(); ++k) {
    Node& n = nodes_[k];
    if (n.parent >= int(end)) n.parent += delta;
    n.subtree_end = uint32_t(int(n.subtree_end) + delta);
  }
  std::vector<Node> placed;
  placed.reserve(fresh.nodes_.size());
  for (const Node& f : fresh.nodes_) {
    Node n = f;
    n.begin += word_base;
    n.end += word_base;
    n.parts += part_base;
    n.parts_end += part_base;
    n.parent = f.parent < 0 ? parent : f.parent + int(i);
    n.subtree_end += i;
    placed.push_back(n);
    ++objects_[n.object];
  }
  nodes_.erase(nodes_.begin() + i, nodes_.begin() + end);
  nodes_.insert(nodes_.begin() + i, placed.begin(), placed.end());
  if (words_.size() > 2 * live_words_ + 1024) compact();
}

void LayoutRecord::compact() {
  std::vector<uint32_t> words;
  std::vector<uint8_t> parts;
  words.reserve(live_words_);
  parts.reserve(live_parts_);
  for (Node& n : nodes_) {
    uint32_t begin = uint32_t(words.size()), at = uint32_t(parts.size());
    words.insert(words.end(), words_.begin() + n.begin, words_.begin() + n.end);
    parts.insert(parts.end(), parts_.begin() + n.parts, parts_.begin() + n.parts_end);
    n.begin = begin;
    n.end = uint32_t(words.size());
    n.parts = at;
    n.parts_end = uint32_t(parts.size());
  }
  words_ = std::move(words);
  parts_ = std::move(parts);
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

void LayoutCache::lay_out_again(uint32_t node) {
  uint32_t root = node;
  while (record_.parent(root) >= 0) root = uint32_t(record_.parent(root));
  for (CanvasLayout& l : layouts_) {
    if (&l.canvas->game_object() != &record_.object(root)) continue;
    fresh_nodes_.clear();
    fresh_record_.clear();
    layout_subtree(*l.canvas, record_.object(node), record_.placement(node), fresh_nodes_, &fresh_record_);
    auto at = l.nodes.begin() + (node - root);
    at = l.nodes.erase(at, at + (record_.subtree_end(node) - node));
    l.nodes.insert(at, fresh_nodes_.begin(), fresh_nodes_.end());
    record_.replace(node, fresh_record_);
    placed_ += long(fresh_nodes_.size());
    return;
  }
  valid_ = false;  // not on a laid-out canvas: cannot happen while the canvases are the same
}

const std::vector<CanvasLayout>& LayoutCache::get(Engine& engine, Vec2 screen, const SafeArea& insets) {
  bool same_screen = screen == screen_ && insets.left == insets_.left && insets.top == insets_.top &&
                     insets.right == insets_.right && insets.bottom == insets_.bottom;
  if (valid_ && same_screen && canvases_same(engine)) {
    record_.changed(changed_);
    if (changed_.empty()) return layouts_;
    // From the last part back, so that the nodes before each part keep their places.
    for (auto it = changed_.rbegin(); it != changed_.rend(); ++it) lay_out_again(*it);
    if (valid_) {
      ++made_;
      return layouts_;
    }
  }
  layouts_ = layout_canvases(engine, screen, insets, &record_);
  canvases_.clear();
  for (CanvasLayout& l : layouts_) {
    canvases_.push_back({l.canvas->instance_id(), l.canvas->sort_order, l.canvas->reference_size});
    placed_ += long(l.nodes.size());
  }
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

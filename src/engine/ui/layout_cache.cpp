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

void put(std::vector<uint32_t>& out, float v) {
  uint32_t w;
  std::memcpy(&w, &v, sizeof w);
  out.push_back(w);
}
void put(std::vector<uint32_t>& out, Vec2 v) {
  put(out, v.x);
  put(out, v.y);
}
void put(std::vector<uint32_t>& out, int v) { out.push_back(uint32_t(v)); }
void put(std::vector<uint32_t>& out, bool v) { out.push_back(v ? 1u : 0u); }
void put(std::vector<uint32_t>& out, const Ref<GameObject>& r) {
  const GameObject* o = r.get();
  out.push_back(o ? uint32_t(o->instance_id()) : 0u);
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
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
}

// LayoutRecord ------------------------------------------------------------------------------------

void LayoutRecord::clear() {
  nodes_.clear();
  words_.clear();
  objects_.clear();
}

void LayoutRecord::add(const GameObject& object) {
  uint32_t begin = uint32_t(words_.size());
  read(object, words_);
  nodes_.push_back({&object, begin, uint32_t(words_.size())});
  objects_.insert(&object);
}

void LayoutRecord::read(const GameObject& o, std::vector<uint32_t>& out) {
  put(out, o.instance_id());
  put(out, o.active_self());
  put(out, o.destroyed());
  Vec3 s = o.transform().local_scale();
  put(out, Vec2{s.x, s.y});
  const auto& components = o.components();
  put(out, int(components.size()));
  for (auto& cp : components) {
    const Component* c = cp.get();
    put(out, c->instance_id());
    put(out, c->enabled());
    if (auto* r = c->as<UIRect>()) {
      put(out, r->anchor_min);
      put(out, r->anchor_max);
      put(out, r->pivot);
      put(out, r->size);
      put(out, r->offset);
    }
    if (auto* w = c->as<Widget>()) put(out, w->hit_padding_units());
    if (auto* l = c->as<ScrollList>()) {
      put(out, l->scroll);
      put(out, l->horizontal);
      put(out, l->vertical);
      put(out, l->clip);
      put(out, l->start_pending());
      put(out, l->content);
    }
    if (auto* sl = c->as<Slider>()) {
      put(out, sl->value);
      put(out, int(sl->direction));
      put(out, sl->fill);
      put(out, sl->handle);
    }
    if (auto* g = c->as<GridLayout>()) {
      put(out, g->cell_size);
      put(out, g->spacing);
      put(out, g->columns);
      put(out, g->padding);
      put(out, int(g->align));
      put(out, int(g->fit));
    }
    if (auto* i = c->as<Image>()) put(out, i->raycast_target);
    if (auto* t = c->as<Text>()) put(out, t->raycast_target);
  }
  const auto& children = o.transform().children();
  put(out, int(children.size()));
  for (const Transform* t : children) {
    const GameObject& child = t->game_object();
    put(out, child.instance_id());
    put(out, child.active_self());
    put(out, child.destroyed());
  }
}

bool LayoutRecord::matches() const {
  // Parents come before their children: an object that left a laid-out parent shows there first,
  // before its own record (which may be gone with it) is read.
  for (const Node& n : nodes_) {
    scratch_.clear();
    read(*n.object, scratch_);
    size_t len = n.end - n.begin;
    if (scratch_.size() != len || std::memcmp(scratch_.data(), words_.data() + n.begin, len * sizeof(uint32_t)) != 0)
      return false;
  }
  return true;
}

// LayoutCache -------------------------------------------------------------------------------------

bool LayoutCache::canvases_same(Engine& engine) const {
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
  if (valid_ && record_.holds(&object)) valid_ = false;
}

}  // namespace engine

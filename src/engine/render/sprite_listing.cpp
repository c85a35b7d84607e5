/*
 * Works out which sprites a scene can show and how large, and turns that into requests to have
 * their rasters ready. Live objects, templates in JSON and screens in JSON each have their own
 * walk, and all of them append SpriteUse entries: cards and particles in world units, screen
 * images in pixels. The walks carry the scale down from parent to child, so each entry holds the
 * size after all scaling. prepare_sprites comes last: it converts world units with the main
 * camera's scale, splits each size range into raster steps and merges duplicates, which the walks
 * are free to produce.
 */
#include "engine/render/sprite_listing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/particle_effect.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// Nested templates deeper than this are not followed (the builder refuses them too).
constexpr int kMaxDepth = 32;

// The art's own size in world units from its manifest, as a card of size [0, 0] shows it.
Vec2 art_size(const std::string& sprite) {
  // Art 256 pixels wide at 100 pixels per unit is 2.56 units wide. Art without a usable manifest
  // size counts as one unit square.
  if (const SpriteInfo* info = sprite_info(sprite); info && info->size.x > 0 && info->size.y > 0)
    return info->size * (1.0f / info->pixels_per_unit);
  return {1, 1};
}

// The longest edge of one whole repeat of a card's art, world units, at the object's world scale.
float card_longest(Vec2 size, Vec2 tile, bool zy_plane, Vec3 scale) {
  // A card in the zy plane has its width along local z, so that axis's scale applies to it. Scales
  // are taken without sign, since a mirrored card is just as large.
  float across = std::fabs(zy_plane ? scale.z : scale.x), up = std::fabs(scale.y);
  // Tiling is decided per axis: a card 10 by 1 with a tile 2 wide and no tile height needs its art
  // at 2 units, not 10.
  float w = tile.x > 0 ? tile.x : size.x, h = tile.y > 0 ? tile.y : size.y;
  return std::max(w * across, h * up);
}

void add(std::vector<SpriteUse>& out, const std::string& sprite, float smallest, float largest, bool pixels = false) {
  // Drops entries with nothing to draw, NaN sizes included, so callers need not check for an empty
  // sprite name or a zero scale.
  if (sprite.empty() || !(largest > 0)) return;
  out.push_back({sprite, std::max(smallest, 0.0f), largest, pixels});
}

// The range of factors a state's transform keys scale its object by (1 at rest).
std::pair<float, float> key_scale_range(const AnimationState& state) {
  // Both ends start at 1 so that the resting size is in the range even when no key holds it: a
  // single key of 2 gives 1 to 2, keys of 0.5 and 1.2 give 0.5 to 1.2. The three axes are pooled,
  // which may widen the range but does not miss a size.
  float lo = 1, hi = 1;
  for (const TransformKey& k : state.keys)
    if (k.scale)
      for (float f : {std::fabs(k.scale->x), std::fabs(k.scale->y), std::fabs(k.scale->z)}) {
        lo = std::min(lo, f);
        hi = std::max(hi, f);
      }
  return {lo, hi};
}

// Each frame of each state at the size the card showing it has: a card of size [0, 0] takes
// each frame's own size.
void add_frames(std::vector<SpriteUse>& out, const std::vector<AnimationState>& states, Vec2 card, Vec2 tile,
                bool zy_plane, Vec3 scale) {
  for (const AnimationState& s : states) {
    auto [lo, hi] = key_scale_range(s);
    for (const std::string& frame : s.frames) {
      Vec2 size = card.x > 0 && card.y > 0 ? card : art_size(frame);
      float edge = card_longest(size, tile, zy_plane, scale);
      // A frame 2 units long in a state scaled from 0.5 to 1.2 is listed from 1 to 2.4 units.
      add(out, frame, edge * lo, edge * hi);
    }
  }
}

// --- Templates, read as JSON ---

Vec2 pair_or(const Json& j, const char* key, Vec2 fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// A size field: one number or a range [min, max].
std::pair<float, float> range_or(const Json& j, const char* key, float fallback) {
  // A single number gives equal ends, and anything malformed gives the fallback for both. The ends
  // of a range are returned in the order written, not sorted.
  auto it = j.find(key);
  if (it == j.end()) return {fallback, fallback};
  if (it->is_number()) return {it->get<float>(), it->get<float>()};
  if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
  return {fallback, fallback};
}

Vec3 local_scale(const Json& node) {
  auto it = node.find("scale");
  if (it == node.end()) return {1, 1, 1};
  if (it->is_number()) {
    float s = it->get<float>();
    return {s, s, s};
  }
  if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number())
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  return {1, 1, 1};
}

std::string type_of(const Json& component) {
  auto it = component.find("type");
  return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Json* components_of_node(const Json& node) {
  auto it = node.find("components");
  return it != node.end() && it->is_array() ? &*it : nullptr;
}

const Json* children_of(const Json& node) {
  auto it = node.find("children");
  return it != node.end() && it->is_array() ? &*it : nullptr;
}

// Walks a template's nodes as they would be built, multiplying scales on the way down, and follows
// the templates that its components name. The paths already entered are shared by the whole walk,
// so each named template is listed once.
class TemplateWalk {
 public:
  explicit TemplateWalk(std::vector<SpriteUse>& out) : out_(out) {}

  void root(const Json& tmpl, const std::string& path, std::optional<float> spawn_scale) {
    // The path is recorded before the walk goes in, so templates that name each other in a circle
    // come to an end. An empty path means the caller has none to give, and is not recorded.
    if (!path.empty() && !seen_.insert(path).second) return;
    // A spawn scale replaces the root's own scale, so node, which would multiply that in, is
    // bypassed. Without one the root is treated like any other node.
    if (!spawn_scale) return node(tmpl, Vec3{1, 1, 1}, 0);
    float k = *spawn_scale;
    if (tmpl.is_object()) node_body(tmpl, Vec3{k, k, k}, 0);
  }

 private:
  void node(const Json& n, Vec3 parent_scale, int depth) {
    if (!n.is_object() || depth > kMaxDepth) return;
    Vec3 own = local_scale(n);
    if (auto it = n.find("prefab"); it != n.end() && it->is_string()) {
      // A nested template is built in place: it carries its own scale unless the node gives one.
      const Json* nested = Resources::json(it->get<std::string>());
      if (!nested || !nested->is_object()) return;
      // Under a parent scaled 2, a nested template of scale 3 ends up at 6; if the node itself
      // says 0.5, that replaces the 3 and the result is 1. Depth grows here too, so templates
      // nested in a circle stop at kMaxDepth.
      if (!n.contains("scale")) own = local_scale(*nested);
      node_body(*nested, parent_scale.scaled(own), depth + 1);
      return;
    }
    node_body(n, parent_scale.scaled(own), depth);
  }

  void node_body(const Json& n, Vec3 scale, int depth) {
    if (const Json* comps = components_of_node(n))
      for (const Json& c : *comps) {
        if (!c.is_object()) continue;
        std::string type = type_of(c);
        if (type == "SpriteRenderer") sprite_card(c, scale);
        else if (type == "ParticleEffect") particles(c, scale);
        else if (type == "Animator") animator(c, n, scale);
        // Runs for components of every type, since any of them may hold the path of something it
        // spawns.
        named_templates(c, 0);
      }
    if (const Json* kids = children_of(n))
      for (const Json& child : *kids) node(child, scale, depth + 1);
  }

  void sprite_card(const Json& c, Vec3 scale) {
    auto it = c.find("sprite");
    if (it == c.end() || !it->is_string()) return;
    std::string sprite = it->get<std::string>();
    // A missing size means a card of 1 by 1, whereas an explicit [0, 0] fails the test below and
    // takes the art's own size.
    Vec2 size = pair_or(c, "size", {1, 1});
    if (!(size.x > 0 && size.y > 0)) size = art_size(sprite);
    float edge = card_longest(size, pair_or(c, "tile_size", {0, 0}), c.value("plane", std::string("zy")) != "xy", scale);
    add(out_, sprite, edge, edge);
  }

  void particles(const Json& c, Vec3 scale) {
    auto it = c.find("emitters");
    if (it == c.end() || !it->is_array()) return;
    // Particles are square, so one axis of the scale, x, sizes them.
    float k = std::fabs(scale.x);
    for (const Json& e : *it) {
      if (!e.is_object() || !e.contains("sprite") || !e["sprite"].is_string()) continue;
      auto [s0, s1] = range_or(e, "start_size", 0.25f);
      auto [e0, e1] = range_or(e, "end_size", 0.25f);
      // The range spans a particle's whole life: start_size [0.2, 0.5] with end_size 0 on an
      // object scaled 2 gives 0 to 1 unit.
      add(out_, e["sprite"].get<std::string>(), std::min(s0, e0) * k, std::max(s1, e1) * k);
    }
  }

  // The card an animator gives its frames to: the first SpriteRenderer on its object or below,
  // breadth first, as the animator finds it.
  static const Json* frame_card(const Json& n, Vec3 scale, Vec3& card_scale) {
    std::vector<std::pair<const Json*, Vec3>> queue{{&n, scale}};
    for (size_t i = 0; i < queue.size() && i < 256; ++i) {
      // Refers to the JSON node and not to the queue's entry, so it stays valid when pushing
      // children makes the queue reallocate.
      const Json& at = *queue[i].first;
      if (const Json* comps = components_of_node(at))
        for (const Json& c : *comps)
          if (c.is_object() && type_of(c) == "SpriteRenderer") {
            // The card may sit below the animator, so its own accumulated scale is handed back for
            // sizing the frames.
            card_scale = queue[i].second;
            return &c;
          }
      if (const Json* kids = children_of(at))
        for (const Json& child : *kids)
          if (child.is_object()) queue.push_back({&child, queue[i].second.scaled(local_scale(child))});
    }
    return nullptr;
  }

  void animator(const Json& c, const Json& n, Vec3 scale) {
    std::string target = c.value("sprite_target", std::string("SpriteRenderer.sprite"));
    // Frames sent to any other field do not end up on a card, so there is no card size to list
    // them at.
    if (target != "SpriteRenderer.sprite") return;
    Vec3 card_scale = scale;
    const Json* card = frame_card(n, scale, card_scale);
    if (!card) return;
    std::vector<AnimationState> states;
    try {
      RefContext none;
      if (auto it = c.find("controller"); it != c.end())
        states = Codec<AnimatorController>::from_json(*it, none).states;
      // The component's own states are laid over the controller's: one with the same name replaces
      // the controller's, one with a new name is added. The controller therefore has to be read
      // first.
      if (auto it = c.find("states"); it != c.end())
        for (AnimationState& own : Codec<std::vector<AnimationState>>::from_json(*it, none)) {
          auto same = std::find_if(states.begin(), states.end(),
                                   [&](const AnimationState& s) { return s.name == own.name; });
          if (same != states.end())
            *same = std::move(own);
          else
            states.push_back(std::move(own));
        }
    } catch (const ContentError&) {
      // If any of the states fails to read, none of this animator's frames are listed; the walk
      // goes on with the next component.
      return;
    }
    // Frame names may hold a placeholder for the directory: with frames_dir "Image/Bat",
    // "{dir}/fly_0" becomes "Image/Bat/fly_0". The search resumes after the inserted text, so a
    // directory that itself contains the placeholder cannot loop forever.
    std::string dir = c.value("frames_dir", std::string());
    for (AnimationState& s : states)
      for (std::string& f : s.frames)
        for (size_t at = f.find("{dir}"); at != std::string::npos; at = f.find("{dir}", at + dir.size()))
          f.replace(at, 5, dir);
    add_frames(out_, states, pair_or(*card, "size", {1, 1}), pair_or(*card, "tile_size", {0, 0}),
               card->value("plane", std::string("zy")) != "xy", card_scale);
  }

  // A field naming another template ("Prefab/EnemyStrike/Bite"): what it spawns is its own root.
  void named_templates(const Json& j, int depth) {
    // Bounds how deep the fields inside one component are searched; strings nested deeper are
    // ignored.
    if (depth > 8) return;
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      // The check on seen_ only saves fetching the template again; root does the recording.
      // Marking the path here would make root return at once.
      if (s.rfind("Prefab/", 0) != 0 || seen_.count(s)) return;
      if (const Json* tmpl = Resources::json(s)) root(*tmpl, s, std::nullopt);
    } else if (j.is_array() || j.is_object()) {
      // Looping over an object yields its values, so a template path used as a key is not
      // followed.
      for (const Json& v : j) named_templates(v, depth + 1);
    }
  }

  std::vector<SpriteUse>& out_;
  std::set<std::string> seen_;
};

// --- Screens, read as JSON ---

const Json* component_named(const Json& n, const char* type) {
  if (const Json* comps = components_of_node(n))
    for (const Json& c : *comps)
      if (c.is_object() && type_of(c) == type) return &c;
  return nullptr;
}

// Lays a screen out as the UI system does (anchors, pivots, sizes, offsets, scales, grid cells)
// without building it, shown and hidden parts alike.
class ScreenWalk {
 public:
  ScreenWalk(std::vector<SpriteUse>& out, float pixels_per_unit) : out_(out), scale_(pixels_per_unit) {}

  // `stretch` is the axis (0 across, 1 up) along which a slider's fill is `local` at its fullest
  // and shrinks to nothing with the value, or -1.
  void node(const Json& n, const Rect& local, Vec2 parent_scale, bool root, int depth, int stretch = -1) {
    if (!n.is_object() || depth > kMaxDepth) return;
    // The root's own scale is left out: its rectangle is already the canvas size, and the canvas
    // scale is applied through scale_.
    Vec3 own = root ? Vec3{1, 1, 1} : local_scale(n);
    Vec2 s{parent_scale.x * std::fabs(own.x), parent_scale.y * std::fabs(own.y)};
    if (const Json* img = component_named(n, "Image"))
      if (auto it = img->find("sprite"); it != img->end() && it->is_string()) {
        std::string sprite = it->get<std::string>();
        auto border = img->find("border");
        auto sliced = img->find("sliced");
        auto fill = img->find("fill_method");
        // Takes a width and height in canvas units and returns raster pixels. Slicing counts as on
        // unless the content says false, and then image_raster_pixels decides whether borders
        // exist.
        auto edge_at = [&](float w, float h) {
          return image_raster_pixels(sprite, sliced == img->end() || !sliced->is_boolean() || sliced->get<bool>(),
                                     border != img->end() && border->is_array() && border->size() == 4,
                                     fill != img->end() && fill->is_string() && fill->get<std::string>() == "radial",
                                     std::max(w * s.x, h * s.y) * scale_, scale_ * s.y);
        };
        float edge = edge_at(local.width(), local.height());
        // An unsliced fill 400 by 20 at scale 1 is 400 pixels long when full but 20 when nearly
        // empty, so every raster step from 24 to 512 is asked for.
        float least = stretch == 0 ? edge_at(0, local.height()) : stretch == 1 ? edge_at(local.width(), 0) : edge;
        add(out_, sprite, std::min(least, edge), edge, true);
      }
    // A slider's fill and handle: the objects its paths end in, among the slider's own children.
    std::string fill_name, handle_name;
    int fill_axis = 0;
    if (const Json* slider = component_named(n, "Slider")) {
      auto last_name = [&](const char* field) {
        auto f = slider->find(field);
        if (f == slider->end() || !f->is_string()) return std::string();
        const std::string& path = f->get_ref<const std::string&>();
        // With no slash, rfind gives npos and adding 1 wraps it to 0, so the whole path is the
        // name. "Area/Fill" gives "Fill".
        return path.substr(path.rfind('/') + 1);
      };
      fill_name = last_name("fill");
      handle_name = last_name("handle");
      std::string direction = slider->value("direction", std::string("left_to_right"));
      fill_axis = direction == "bottom_to_top" || direction == "top_to_bottom" ? 1 : 0;
    }
    const Json* grid = component_named(n, "GridLayout");
    Vec2 cell = grid ? pair_or(*grid, "cell_size", {200, 200}) : Vec2{};
    if (const Json* kids = children_of(n))
      for (const Json& kid : *kids) {
        if (!kid.is_object()) continue;
        // A child without a UIRect covers its parent's rectangle. Under a grid the cell size wins,
        // even if the child has a UIRect; its position stays at zero because only sizes are
        // recorded.
        Rect r = local;
        if (grid) {
          r = {0, 0, cell.x, cell.y};
        } else if (const Json* ur = component_named(kid, "UIRect")) {
          UIRect place;
          place.anchor_min = pair_or(*ur, "anchor_min", place.anchor_min);
          place.anchor_max = pair_or(*ur, "anchor_max", place.anchor_max);
          place.pivot = pair_or(*ur, "pivot", place.pivot);
          place.size = pair_or(*ur, "size", place.size);
          place.offset = pair_or(*ur, "offset", place.offset);
          if (is_fill(kid, fill_name)) {  // laid out at the slider's full value
            (fill_axis == 0 ? place.anchor_min.x : place.anchor_min.y) = 0;
            (fill_axis == 0 ? place.anchor_max.x : place.anchor_max.y) = 1;
          }
          if (is_fill(kid, handle_name)) {  // at a point along the slider, across the whole of it
            (fill_axis == 0 ? place.anchor_max.x : place.anchor_max.y) =
                fill_axis == 0 ? place.anchor_min.x : place.anchor_min.y;
            (fill_axis == 0 ? place.anchor_min.y : place.anchor_min.x) = 0;
            (fill_axis == 0 ? place.anchor_max.y : place.anchor_max.x) = 1;
          }
          r = place.place_in(local);
        }
        node(kid, r, s, false, depth + 1, is_fill(kid, fill_name) ? fill_axis : -1);
      }
  }

 private:
  static bool is_fill(const Json& kid, const std::string& name) {
    // Without the test for an empty name, a slider that names no fill or handle would match every
    // child that has no name.
    return !name.empty() && kid.value("name", std::string()) == name;
  }
  std::vector<SpriteUse>& out_;
  float scale_;
};

// A live screen laid out the same way, hidden parts included, with the sprites code gave it.
void live_screen_node(GameObject& o, const Rect& local, Vec2 parent_scale, bool root, float pixels_per_unit,
                      std::vector<SpriteUse>& out, int depth) {
  // Inactive objects are not skipped, so a panel that opens later has its art listed now; objects
  // already destroyed are.
  if (depth > kMaxDepth || o.destroyed()) return;
  Vec3 own = root ? Vec3{1, 1, 1} : o.transform().local_scale();
  Vec2 s{parent_scale.x * std::fabs(own.x), parent_scale.y * std::fabs(own.y)};
  if (Image* img = o.get<Image>(); img && !img->sprite.empty()) {
    float edge = image_raster_pixels(img->sprite, img->sliced, img->border.size() == 4,
                                     img->fill_method == FillMethod::Radial,
                                     std::max(local.width() * s.x, local.height() * s.y) * pixels_per_unit,
                                     pixels_per_unit * s.y);
    add(out, img->sprite, edge, edge, true);
  }
  GridLayout* grid = o.get<GridLayout>();
  for (Transform* t : o.transform().children()) {
    GameObject& kid = t->game_object();
    Rect r = local;
    if (grid)
      r = {0, 0, grid->cell_size.x, grid->cell_size.y};
    else if (UIRect* ur = kid.get<UIRect>())
      r = ur->place_in(local);
    live_screen_node(kid, r, s, false, pixels_per_unit, out, depth + 1);
  }
}

}  // namespace

void list_screen_sprites(const Json& tmpl, Vec2 screen, std::vector<SpriteUse>& out) {
  if (!tmpl.is_object() || !(screen.x > 0 && screen.y > 0)) return;
  Vec2 reference{1920, 1080};
  if (const Json* canvas = component_named(tmpl, "Canvas")) reference = pair_or(*canvas, "reference_size", reference);
  // A reference size of zero or less gives no scale to fit to the screen, so nothing is listed.
  if (!(reference.x > 0 && reference.y > 0)) return;
  CanvasScale cs = CanvasScale::fit(reference, screen, safe_area());
  ScreenWalk(out, cs.scale).node(tmpl, Rect{0, 0, cs.size.x, cs.size.y}, {1, 1}, true, 0);
}

void list_live_sprites(Engine& engine, std::vector<SpriteUse>& out) {
  for (SpriteRenderer* s : engine.components_of<SpriteRenderer>()) {
    // Neither visibility nor alpha is tested, so cards hidden at the moment are listed too.
    if (s->sprite.empty()) continue;
    float edge = card_longest(s->card_size(), s->tile_size, s->plane == CardPlane::ZY, s->transform().lossy_scale());
    add(out, s->sprite, edge, edge);
  }
  for (ParticleEffect* fx : engine.components_of<ParticleEffect>()) {
    float k = std::fabs(fx->transform().lossy_scale().x);
    for (const ParticleEmitter& e : fx->emitters)
      add(out, e.sprite, std::min(e.start_size.min, e.end_size.min) * k, std::max(e.start_size.max, e.end_size.max) * k);
  }
  // The screens open, on the picture last drawn.
  Vec2 screen = engine.system<RenderSystem>() ? engine.system<RenderSystem>()->screen() : Vec2{};
  for (Canvas* canvas : engine.components_of<Canvas>()) {
    GameObject& o = canvas->game_object();
    // A canvas below another one is reached by the outer canvas's walk through its children.
    // Starting again from it would list it at the wrong size, as if it filled the screen.
    bool nested = false;
    for (Transform* up = o.transform().parent(); up && !nested; up = up->parent())
      nested = up->game_object().get<Canvas>() != nullptr;
    Vec2 reference = canvas->reference_size;
    if (nested || !(screen.x > 0 && screen.y > 0) || !(reference.x > 0 && reference.y > 0)) continue;
    CanvasScale cs = CanvasScale::fit(reference, screen, safe_area());
    live_screen_node(o, Rect{0, 0, cs.size.x, cs.size.y}, {1, 1}, true, cs.scale, out, 0);
  }
  for (Animator* a : engine.components_of<Animator>()) {
    if (a->sprite_target != "SpriteRenderer.sprite") continue;
    SpriteRenderer* card = nullptr;
    std::vector<GameObject*> queue{&a->game_object()};
    for (size_t i = 0; i < queue.size() && !card; ++i) {
      card = queue[i]->get<SpriteRenderer>();
      for (Transform* child : queue[i]->transform().children()) queue.push_back(&child->game_object());
    }
    if (!card) continue;
    // Passes the size field itself and not card_size(), so that a card of [0, 0] is sized by each
    // frame in turn rather than by the sprite it shows now.
    add_frames(out, a->resolved_states(), card->size, card->tile_size, card->plane == CardPlane::ZY,
               card->transform().lossy_scale());
  }
}

void list_template_sprites(const Json& tmpl, std::vector<SpriteUse>& out, std::optional<float> spawn_scale) {
  // Each call starts with an empty set of seen paths, so two calls may list the same template;
  // prepare_sprites merges the repeats.
  TemplateWalk(out).root(tmpl, "", spawn_scale);
}

float main_camera_pixels_per_unit(Engine& engine) {
  Camera* cam = Camera::main_camera(engine);
  auto* rs = engine.system<RenderSystem>();
  // With a scale of 0, prepare_sprites skips the uses in world units and still asks for those in
  // pixels.
  if (!cam || !rs) return 0;
  // A camera of size 5 on a screen 1080 pixels high gives 108 pixels per unit.
  return CameraView::of(*cam, rs->screen()).pixels_per_unit();
}

void prepare_sprites(Engine& engine, const std::vector<SpriteUse>& uses, float pixels_per_unit) {
  auto* rs = engine.system<RenderSystem>();
  if (!rs) return;
  // One request per sprite and raster size, however many objects share them, in the order first
  // asked; it waits for its first draw only if every use of that size does.
  std::map<std::pair<std::string, int>, size_t> asked;
  std::vector<PrepareRequest> out;
  for (const SpriteUse& u : uses) {
    float k = u.pixels ? 1 : pixels_per_unit;
    float lo = std::max(u.smallest, 0.0f) * k, hi = u.largest * k;
    if (!(hi > 0) || !(k > 0)) continue;
    // At 108 pixels per unit, a sprite shown from 0.5 to 1.2 units spans 54 to 129.6 pixels, which
    // asks for the rasters 64, 96, 128 and 192.
    for (int b : raster_buckets(lo, hi)) {
      // The map holds the request's index in out, which stays right as the vector grows. For a
      // pair already present try_emplace leaves the old index alone, and the flag is merged into
      // that request.
      auto [it, fresh] = asked.try_emplace({u.sprite, b}, out.size());
      if (fresh)
        out.push_back({u.sprite, float(b), u.on_first_draw});
      else
        out[it->second].on_first_draw = out[it->second].on_first_draw && u.on_first_draw;
    }
  }
  for (PrepareRequest& r : out) rs->prepare(std::move(r.sprite), r.pixels, r.on_first_draw);
}

}  // namespace engine

#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>

#include "engine/input/input.h"
#include "engine/particle_effect.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

const std::vector<WorldQuad> kNoQuads;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Projects four world corners; false when the card is not to be drawn.
bool project_card(const CameraView& view, const std::array<Vec3, 4>& world, Vec3 anchor, SpriteDraw& out) {
  Vec3 a = view.project(anchor);
  if (a.z < view.near_clip || a.z > view.far_clip) return false;
  float min_x = 1e30f, min_y = 1e30f, max_x = -1e30f, max_y = -1e30f;
  for (size_t i = 0; i < 4; ++i) {
    Vec3 p = view.project(world[i]);
    out.corners[i] = p.xy();
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  if (max_x < 0 || max_y < 0 || min_x > view.screen.x || min_y > view.screen.y) return false;
  // A parallelogram's area from two edges; a card turned edge-on has none and vanishes.
  float area = std::fabs(cross(out.corners[1] - out.corners[0], out.corners[3] - out.corners[0]));
  if (area < 0.01f) return false;
  out.depth = std::round(a.z / kDepthQuantum) * kDepthQuantum;
  return true;
}

// A particle: a square facing the camera, turned by `degrees` counter-clockwise on the screen.
bool billboard(const CameraView& view, Vec3 centre, float size, float degrees, SpriteDraw& out) {
  Vec3 c = view.project(centre);
  if (c.z < view.near_clip || c.z > view.far_clip) return false;
  float half = size * 0.5f * view.pixels_per_unit();
  float a = degrees * kDegToRad, cs = std::cos(a), sn = std::sin(a);
  // Screen y points down, so a counter-clockwise turn as seen is (x, y) -> (x cos + y sin, -x sin + y cos).
  auto corner = [&](float x, float y) { return Vec2{c.x + x * cs + y * sn, c.y - x * sn + y * cs}; };
  out.corners = {corner(-half, half), corner(half, half), corner(half, -half), corner(-half, -half)};
  if (c.x + half * 1.5f < 0 || c.y + half * 1.5f < 0 || c.x - half * 1.5f > view.screen.x ||
      c.y - half * 1.5f > view.screen.y)
    return false;
  out.uv = {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
  out.depth = std::round(c.z / kDepthQuantum) * kDepthQuantum;
  return true;
}

// A card as one quad, or as a grid of repeats of its art when it tiles; repeats start at the
// card's bottom-left and the last ones are cut short.
void add_tiles(const SpriteRenderer& s, const SpriteDraw& card, std::vector<SpriteDraw>& out) {
  Vec2 size = s.card_size();
  auto count = [](float length, float tile) {
    if (tile <= 0 || length <= 0) return 1;
    return std::clamp(int(std::ceil(length / tile - 1e-4f)), 1, 256);
  };
  int nx = count(size.x, s.tile_size.x), ny = count(size.y, s.tile_size.y);
  Vec2 o = card.corners[0], across = card.corners[1] - o, up = card.corners[3] - o;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      float s0 = nx == 1 ? 0 : i * s.tile_size.x / size.x,
            s1 = nx == 1 ? 1 : std::min(1.0f, (i + 1) * s.tile_size.x / size.x);
      float t0 = ny == 1 ? 0 : j * s.tile_size.y / size.y,
            t1 = ny == 1 ? 1 : std::min(1.0f, (j + 1) * s.tile_size.y / size.y);
      float du = nx == 1 ? 1 : (s1 - s0) * size.x / s.tile_size.x,
            dv = ny == 1 ? 1 : (t1 - t0) * size.y / s.tile_size.y;
      float u0 = s.flip_x ? 1 : 0, u1 = s.flip_x ? 1 - du : du;
      float vb = s.flip_y ? 0 : 1, vt = s.flip_y ? dv : 1 - dv;
      SpriteDraw d = card;
      d.corners = {o + across * s0 + up * t0, o + across * s1 + up * t0, o + across * s1 + up * t1,
                   o + across * s0 + up * t1};
      d.uv = {Vec2{u0, vb}, Vec2{u1, vb}, Vec2{u1, vt}, Vec2{u0, vt}};
      out.push_back(std::move(d));
    }
}

bool culls(int mask, int layer) { return layer < 0 || layer > 31 || !((unsigned(mask) >> layer) & 1u); }

}  // namespace

float SpriteDraw::pixel_size() const {
  // A repeat cut short shows only part of the art: the whole art is as large as the full span.
  float du = std::fabs(uv[1].x - uv[0].x), dv = std::fabs(uv[3].y - uv[0].y);
  float w = (corners[1] - corners[0]).length(), h = (corners[3] - corners[0]).length();
  return std::max(du > 1e-6f ? w / du : w, dv > 1e-6f ? h / dv : h);
}

void RenderSystem::add_quad(const WorldQuad& quad) {
  long now = engine_.time().frame_count;
  if (frame_ != now) {
    quads_.clear();
    frame_ = now;
  }
  quads_.push_back(quad);
}

const std::vector<WorldQuad>& RenderSystem::quads() const {
  return frame_ == engine_.time().frame_count ? quads_ : kNoQuads;
}

namespace {
// Steps of a half and a third, and of a quarter or less from 512: art is rasterised at no more than
// about twice the pixels it is drawn at (doubling steps gave up to four times: a button drawn 70
// pixels wide took a raster of 128, and a screen-filling picture is megabytes; the loading cover's
// logo, drawn some 530 pixels wide, took a raster of 768 before the step of 640).
constexpr int kBuckets[] = {16,  24,  32,  48,  64,   96,   128,  192,  256,  384,
                            512, 640, 768, 896, 1024, 1280, 1536, 1792, 2048};
}  // namespace

int raster_bucket(float pixels) {
  for (int b : kBuckets)
    if (float(b) >= pixels) return b;
  return kBuckets[std::size(kBuckets) - 1];
}

std::vector<int> raster_buckets(float smallest, float largest) {
  std::vector<int> out;
  int lo = raster_bucket(smallest), hi = raster_bucket(largest);
  for (int b : kBuckets)
    if (b >= lo && b <= hi) out.push_back(b);
  return out;
}

void RenderSystem::prepare(std::string sprite, float pixels, bool on_first_draw) {
  if (!prepares_drawn_ || sprite.empty() || !(pixels > 0)) return;
  prepares_.push_back({std::move(sprite), pixels, on_first_draw});
}

std::vector<PrepareRequest> RenderSystem::take_prepare_requests(bool* whole_scene) {
  if (whole_scene) *whole_scene = whole_scene_;
  whole_scene_ = false;
  std::vector<PrepareRequest> out;
  out.swap(prepares_);
  return out;
}

void RenderSystem::set_prepares_drawn(bool drawn) {
  prepares_drawn_ = drawn;
  if (!drawn) prepares_.clear();
}

void RenderSystem::scene_loaded(const std::string& scene) {
  // The run's first scene draws its art as it first shows it: its first frame comes soonest so,
  // and there is no earlier scene's art to give way.
  scene_art_due_ = prepares_drawn_ && !loaded_scene_.empty();
  loaded_scene_ = scene;
}

void RenderSystem::render(Engine& engine) {
  if (!scene_art_due_) return;
  scene_art_due_ = false;
  std::vector<SpriteUse> uses;
  // Asking ahead only saves waiting later: content that does not read here is met, and reported,
  // where the game uses it.
  try {
    list_live_sprites(engine, uses);
    if (scene_art_) scene_art_(engine, loaded_scene_, uses);
  } catch (const std::exception&) {
  }
  prepare_sprites(engine, uses, main_camera_pixels_per_unit(engine));
  whole_scene_ = prepares_drawn_;
}

Vec2 RenderSystem::screen() const {
  if (screen_.x > 0 && screen_.y > 0) return screen_;
  return {float(Input::window_width()), float(Input::window_height())};
}

std::vector<CameraPass> build_camera_passes(Engine& engine, Vec2 screen) {
  std::vector<Camera*> cameras;
  for (Camera* c : engine.components_of<Camera>())
    if (c->is_active_and_enabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
    if (a->draws_to_texture() != b->draws_to_texture()) return a->draws_to_texture();
    return a->depth < b->depth;
  });

  std::vector<SpriteRenderer*> cards;
  for (SpriteRenderer* s : engine.components_of<SpriteRenderer>())
    if (s->visible && s->color.a > 0 && s->is_active_and_enabled()) cards.push_back(s);
  std::vector<ParticleEffect*> effects;
  for (ParticleEffect* fx : engine.components_of<ParticleEffect>())
    if (fx->particle_count() > 0 && fx->is_active_and_enabled()) effects.push_back(fx);
  const std::vector<WorldQuad>* quads = nullptr;
  if (auto* rs = engine.system<RenderSystem>()) quads = &rs->quads();

  std::vector<CameraPass> passes;
  for (Camera* cam : cameras) {
    CameraPass pass;
    pass.camera = cam;
    pass.clear = cam->clear;
    pass.clear_color = cam->clear_color;
    pass.material = cam->material;
    pass.target = cam->target_texture;
    pass.size = cam->draws_to_texture() ? cam->target_size : screen;
    CameraView view = CameraView::of(*cam, pass.size);
    for (SpriteRenderer* s : cards) {
      if (culls(cam->culling_mask, s->game_object().layer())) continue;
      SpriteDraw d;
      if (!project_card(view, s->world_corners(), s->transform().position(), d)) continue;
      d.sprite = s->sprite;
      d.color = s->color;
      d.sort_key = s->sort_key;
      add_tiles(*s, d, pass.sprites);
    }
    if (quads) {
      for (const WorldQuad& q : *quads) {
        if (culls(cam->culling_mask, q.layer) || q.color.a <= 0) continue;
        Vec3 centre = (q.corners[0] + q.corners[1] + q.corners[2] + q.corners[3]) * 0.25f;
        SpriteDraw d;
        if (!project_card(view, q.corners, centre, d)) continue;
        d.sprite = q.sprite;
        d.uv = q.uv;
        d.color = q.color;
        d.sort_key = q.sort_key;
        pass.sprites.push_back(std::move(d));
      }
    }
    for (ParticleEffect* fx : effects) {
      if (culls(cam->culling_mask, fx->game_object().layer())) continue;
      for (const Particle& p : fx->particles()) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        SpriteDraw d;
        if (!billboard(view, p.position, p.size, p.rotation, d)) continue;
        d.sprite = fx->sprite_of(p);
        d.color = p.color;
        d.sort_key = fx->emitters[size_t(p.emitter)].sort_key;
        pass.sprites.push_back(std::move(d));
      }
    }
    std::stable_sort(pass.sprites.begin(), pass.sprites.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.sort_key < b.sort_key;
    });
    passes.push_back(std::move(pass));
  }
  return passes;
}

}  // namespace engine

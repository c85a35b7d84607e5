// What the cameras see this frame, independent of any graphics backend: sprite cards, the particles
// of particle effects (squares facing the camera) and the quads that other systems add are
// projected per camera into screen-space quads in draw order.
// The SDL backend draws the result; tests read it directly.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_listing.h"
#include "engine/color.h"

namespace engine {

// A textured quad in world space, added for one frame (a particle, a trail segment).
struct WorldQuad {
  std::string sprite;             // texture resource path; empty: plain colour
  std::array<Vec3, 4> corners{};  // world: bottom-left, bottom-right, top-right, top-left of the art
  std::array<Vec2, 4> uv{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};  // texture coordinates (v down) per corner
  Color color;                                               // multiplies the art
  int sort_key = 0;  // among quads and sprites at the same depth, lower first
  int layer = 0;     // cameras whose culling mask has this layer draw it
};

// One card or quad as a camera shows it.
struct SpriteDraw {
  std::string sprite;
  std::array<Vec2, 4> corners{};  // pixels from the top-left, same order as WorldQuad
  std::array<Vec2, 4> uv{};
  Color color;
  float depth = 0;  // along the camera's view, world units
  int sort_key = 0;
  // The longest edge of the whole art on screen in pixels: the size to rasterise vector art at.
  float pixel_size() const;
};

// One camera's share of the frame, in the order cameras draw.
struct CameraPass {
  const Camera* camera = nullptr;
  std::string target;  // the picture it draws into (Camera::target_texture); empty: the screen
  Vec2 size;           // pixels of what it draws on
  bool clear = true;
  Color clear_color;
  Material material;
  std::vector<SpriteDraw> sprites;  // back to front
};

// The size vector art is rasterised at to be drawn `pixels` across: the smallest power of two that
// covers it, from 16 to 2048 (so it stays sharp without being rasterised anew for every size).
int raster_bucket(float pixels);
// Every raster size from the one for `smallest` pixels to the one for `largest`.
std::vector<int> raster_buckets(float smallest, float largest);

// A sprite to have ready before it is first drawn, at about `pixels` across on the screen.
struct PrepareRequest {
  std::string sprite;
  float pixels = 0;
  // Only its raster is made ready (kept on disk); the texture comes from it when first drawn.
  bool on_first_draw = false;
};

// Holds the quads added for the current frame. The engine makes one; find it with
// engine.system<RenderSystem>().
class RenderSystem : public System {
 public:
  explicit RenderSystem(Engine& engine) : engine_(engine) {}
  // Adds a quad to the current frame's picture; each frame starts with none.
  void add_quad(const WorldQuad& quad);
  // The quads added during the current frame.
  const std::vector<WorldQuad>& quads() const;

  // Asks the backend to make `sprite` ready for drawing about `pixels` across before its next
  // frame, so that the frame that first shows it does not wait for it (a level's art behind the
  // loading screen). Dropped when no backend draws (headless).
  void prepare(std::string sprite, float pixels, bool on_first_draw = false);
  // The requests not yet taken, handed over to the backend that draws. `whole_scene` tells whether
  // they are all the art of a scene that has just loaded (art asked for by nobody else may go).
  std::vector<PrepareRequest> take_prepare_requests(bool* whole_scene = nullptr);
  size_t pending_prepares() const { return prepares_.size(); }
  // A backend that draws says so (and takes the requests each frame); until then none are kept.
  void set_prepares_drawn(bool drawn);

  // The size in pixels of the picture last drawn (the window's by default), for working out how
  // large sprites will be before they are drawn.
  Vec2 screen() const;
  void set_screen(Vec2 pixels) { screen_ = pixels; }

  // After a scene has loaded, at the end of its first frame (when what its loading started has
  // started too), every sprite its live objects can show is asked for at the main camera's scale,
  // with what `art` adds: the templates the scene may spawn later. Only where a backend draws, and
  // not for the run's first scene, whose first frame is to come as soon as it can.
  using SceneArt = std::function<void(Engine&, const std::string& scene, std::vector<SpriteUse>&)>;
  void set_scene_art(SceneArt art) { scene_art_ = std::move(art); }
  // Called by the engine when a scene has loaded.
  void scene_loaded(const std::string& scene);
  void render(Engine& engine) override;

 private:
  Engine& engine_;
  long frame_ = -1;
  std::vector<WorldQuad> quads_;
  std::vector<PrepareRequest> prepares_;
  bool prepares_drawn_ = false;
  Vec2 screen_{0, 0};
  SceneArt scene_art_;
  std::string loaded_scene_;
  bool scene_art_due_ = false;
  bool whole_scene_ = false;
};

// Depth steps closer than this count as the same depth, so that cards on one plane keep their sort
// keys however the camera turns.
inline constexpr float kDepthQuantum = 1e-3f;

// The passes of every active camera for a screen of `screen` pixels, in draw order (by camera depth,
// then creation); a camera that draws into a picture is projected onto that picture's size and its
// pass comes before every pass of the screen, so the screen's images show this frame's picture. Cards are ordered by depth, farthest first, then sort key, then creation; cards
// seen edge-on, behind the near plane, past the far plane or off the screen are left out.
std::vector<CameraPass> build_camera_passes(Engine& engine, Vec2 screen);

}  // namespace engine

// What the cameras see this frame, independent of any graphics backend: sprite cards, the particles
// of particle effects (squares facing the camera) and the quads that other systems add are
// projected per camera into screen-space quads in draw order.
// The SDL backend draws the result; tests read it directly.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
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

// Holds the quads added for the current frame. The engine makes one; find it with
// engine.system<RenderSystem>().
class RenderSystem : public System {
 public:
  explicit RenderSystem(Engine& engine) : engine_(engine) {}
  // Adds a quad to the current frame's picture; each frame starts with none.
  void add_quad(const WorldQuad& quad);
  // The quads added during the current frame.
  const std::vector<WorldQuad>& quads() const;

 private:
  Engine& engine_;
  long frame_ = -1;
  std::vector<WorldQuad> quads_;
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

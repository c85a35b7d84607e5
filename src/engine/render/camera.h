// The orthographic camera: what part of the world the screen shows, in which order cameras draw, and
// the full-screen pass (tint or desaturate) applied to the picture after it has drawn.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/color.h"
#include "engine/named_enum.h"

namespace engine {

class Engine;

enum class MaterialKind { None, Tint, Desaturate };

// A full-screen pass. Tint multiplies the picture by `color`; desaturate turns it grey and then
// multiplies it by `color`. `strength` (0 to 1) blends from the untouched picture to the full effect.
// Content writes "none", "tint", "desaturate" or {"kind": "tint", "color": [..], "strength": 0.8}.
struct Material {
  MaterialKind kind = MaterialKind::None;
  Color color{1, 1, 1, 1};
  float strength = 1;
  bool operator==(const Material&) const = default;
};

template <>
struct Codec<MaterialKind> {
  static Json to_json(MaterialKind k) { return enum_to_json(int(k), {"none", "tint", "desaturate"}); }
  static MaterialKind from_json(const Json& j, const RefContext&) {
    return MaterialKind(enum_from_json(j, {"none", "tint", "desaturate"}, "a material"));
  }
};

template <>
struct Codec<Material> {
  static Json to_json(const Material& m);
  static Material from_json(const Json& j, const RefContext& ctx);
};

// The fields of a camera: a view that looks along its object's local +z, with local +x to the right
// of the screen and local +y up. Turning the object turns the view (half a turn about y mirrors
// the world; a roll of 180 degrees about z shows it upside down).
class Camera : public Component {
 public:
  float size = 5;     // half the view's height, world units
  float depth = 0;    // cameras draw in order of depth, lower first
  bool clear = true;  // fills the screen with clear_color before drawing
  Color clear_color{0x8e / 255.0f, 0xd1 / 255.0f, 0xf2 / 255.0f, 1};
  int culling_mask = -1;                     // layers drawn, one bit per layer (-1: all)
  bool main = false;                         // the main camera; the tag "MainCamera" also makes one
  float near_clip = 0.01f, far_clip = 1000;  // world units along the view: nearer or farther is not drawn
  Material material;                         // full-screen pass after this camera drew
  // Empty: the camera draws on the screen. Otherwise it draws into a picture of this name (by
  // convention "RenderTexture/<name>"), target_size pixels large, which screen images show by naming
  // it as their sprite; its clear colour's alpha is kept, so a clear of alpha 0 leaves it see-through.
  std::string target_texture;
  Vec2 target_size{512, 512};

  void set_material(const Material& m) { material = m; }
  // Whether it is flagged main or tagged "MainCamera".
  bool is_main() const;
  bool draws_to_texture() const { return !target_texture.empty(); }
  // The first active main camera (flag first, then tag) that draws on the screen, or nullptr.
  static Camera* main_camera(Engine& engine);

  // Between the world and the window in pixels (origin top-left, the size the input reports).
  // screen_to_world takes a depth along the view: a camera at z = -10 looking along +z reaches the
  // plane z = 0 at depth 10.
  Vec2 world_to_screen(Vec3 world) const;
  Vec3 screen_to_world(Vec2 pixels, float view_depth) const;
};

// One camera's projection onto a screen of a given size in pixels; the pure maths of the camera.
struct CameraView {
  Vec3 position;
  Quat rotation;
  float size = 5;     // half height, world units
  Vec2 screen{1, 1};  // pixels
  float near_clip = 0.01f, far_clip = 1000;

  static CameraView of(const Camera& camera, Vec2 screen);
  float pixels_per_unit() const { return screen.y * 0.5f / size; }
  // A world point as (x, y) in pixels from the top-left and its depth along the view (z).
  Vec3 project(Vec3 world) const;
  Vec3 unproject(Vec2 pixels, float view_depth) const;
};

}  // namespace engine

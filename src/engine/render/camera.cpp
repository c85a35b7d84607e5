/*
 * Converts materials to and from JSON, picks the main camera and maps between world points and
 * pixels. CameraView::of copies a camera's pose, shake and clip distances for one screen size;
 * project and unproject then work on that copy and undo each other. The Camera methods build a
 * fresh view on each call.
 */
#include "engine/render/camera.h"

#include "engine/camera_shake.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace engine {

Json Codec<Material>::to_json(const Material& m) {
  return Json{{"kind", Codec<MaterialKind>::to_json(m.kind)},
              {"color", Codec<Color>::to_json(m.color)},
              {"strength", m.strength}};
}

Material Codec<Material>::from_json(const Json& j, const RefContext& ctx) {
  Material m;
  // A bare kind keeps the default white colour and full strength.
  if (j.is_string() || j.is_number_integer()) {
    m.kind = Codec<MaterialKind>::from_json(j, ctx);
    return m;
  }
  if (!j.is_object())
    throw ContentError("expected a material (a kind, or {\"kind\", \"color\", \"strength\"}), got " +
                       j.dump());
  for (auto& [key, value] : j.items()) {
    if (key == "kind") {
      m.kind = Codec<MaterialKind>::from_json(value, ctx);
    } else if (key == "color") {
      m.color = Codec<Color>::from_json(value, ctx);
    } else if (key == "strength") {
      m.strength = Codec<float>::from_json(value, ctx);
    } else {
      throw ContentError("a material has no \"" + key + "\"");
    }
  }
  return m;
}

// Unlike main_camera, this also holds for a disabled camera or one that draws to a texture.
bool Camera::is_main() const { return main || game_object().tag() == "MainCamera"; }

Camera* Camera::main_camera(Engine& engine) {
  Camera* tagged = nullptr;
  for (Camera* c : engine.components_of<Camera>()) {
    if (!c->is_active_and_enabled() || c->draws_to_texture()) continue;
    if (c->main) return c;
    // Kept as a fallback, since a flagged camera may still follow in the list.
    if (!tagged && c->game_object().tag() == "MainCamera") tagged = c;
  }
  return tagged;
}

Vec2 Camera::world_to_screen(Vec3 world) const {
  Vec2 screen{float(Input::window_width()), float(Input::window_height())};
  return CameraView::of(*this, screen).project(world).xy();
}

Vec3 Camera::screen_to_world(Vec2 pixels, float view_depth) const {
  Vec2 screen{float(Input::window_width()), float(Input::window_height())};
  return CameraView::of(*this, screen).unproject(pixels, view_depth);
}

CameraView CameraView::of(const Camera& camera, Vec2 screen) {
  CameraView v;
  v.position = camera.transform().position();
  v.rotation = camera.transform().rotation();
  // A shake sways the view without moving the camera, so followers and tweens never fight it.
  if (const CameraShake* shake = camera.game_object().get<CameraShake>()) {
    // The offset is along the camera's own axes, so it must be applied before the next line sways
    // the rotation.
    v.position += v.rotation * shake->position_offset();
    v.rotation = (v.rotation * Quat::euler(shake->rotation_offset())).normalized();
  }
  // Keeps pixels_per_unit from dividing by zero or turning negative.
  v.size = camera.size > 1e-6f ? camera.size : 1e-6f;
  v.screen = screen;
  v.near_clip = camera.near_clip;
  v.far_clip = camera.far_clip;
  return v;
}

// On an 800 by 600 screen with size 5 a unit is 300 / 5 = 60 pixels, so (2, 1, 10) seen from an
// unturned camera at the origin lands at (520, 240), depth 10.
Vec3 CameraView::project(Vec3 world) const {
  Vec3 q = rotation.inverse() * (world - position);
  float ppu = pixels_per_unit();
  return {screen.x * 0.5f + q.x * ppu, screen.y * 0.5f - q.y * ppu, q.z};
}

Vec3 CameraView::unproject(Vec2 pixels, float view_depth) const {
  float ppu = pixels_per_unit();
  Vec3 q{(pixels.x - screen.x * 0.5f) / ppu, (screen.y * 0.5f - pixels.y) / ppu, view_depth};
  return position + rotation * q;
}

}  // namespace engine

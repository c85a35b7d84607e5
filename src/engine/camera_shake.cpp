#include "engine/camera_shake.h"

#include "engine/engine.h"

namespace engine {

void CameraShake::on_create() {
  camerashake::Influence inf;
  inf.position = {position_influence, position_influence, position_influence};
  // A roll only: a pitch or a yaw would turn the view out of the level's plane, and cards side by
  // side in it would then lie at different depths and draw over one another by where they stand.
  inf.rotation = {0, 0, rotation_influence};
  shaker_.set_influence(inf);
}

void CameraShake::on_frame() {
  // Unscaled: a shake keeps fading while the game slows down.
  camerashake::Offset o = shaker_.update(engine().time().unscaled_delta);
  position_ = {o.position.x, o.position.y, o.position.z};
  rotation_ = {o.rotation.x, o.rotation.y, o.rotation.z};
}

void CameraShake::shake_once(float magnitude, float roughness, float fade_in, float fade_out) {
  shaker_.shake_once(magnitude, roughness, fade_in, fade_out);
}

void CameraShake::shake_main(float magnitude, float roughness, float fade_in, float fade_out) {
  if (!Engine::has_current()) return;
  auto cameras = Engine::current().find_objects_with_tag("MainCamera");
  if (cameras.empty()) return;
  CameraShake* s = cameras.front()->get<CameraShake>();
  if (!s) s = cameras.front()->add<CameraShake>();
  s->shake_once(magnitude, roughness, fade_in, fade_out);
}

}  // namespace engine

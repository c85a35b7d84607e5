/*
 * Chooses the camera's material anew late in every frame.
 */
#include "game/world/CameraEffect.h"

#include "engine/registry.h"
#include "engine/render/camera.h"
#include "game/world/EffectManager.h"

void CameraEffect::on_late_frame() {
  engine::Camera* camera = game_object().get<engine::Camera>();
  if (!camera) return;
  const EffectManager* effects = EffectManager::instance;
  // The empty material is set as well, so the effect goes away once EffectShown turns false or the
  // manager is gone.
  camera->set_material(effects && effects->EffectShown() ? effects->EffectMaterial : engine::Material{});
}

void RegisterCameraEffect(engine::Registry& registry) { registry.add<CameraEffect>("CameraEffect"); }

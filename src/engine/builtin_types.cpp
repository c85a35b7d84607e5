/*
 * Fills the registry with the engine's own component types, describing two of them on the spot and
 * leaving the others to the register function of their area.
 */
#include "engine/builtin_types.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/camera_shake.h"
#include "engine/demo/demo.h"
#include "engine/drag_bone.h"
#include "engine/input/input.h"
#include "engine/particle_effect.h"
#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "engine/render/register.h"
#include "engine/ui/register.h"

namespace engine {

void register_builtin_types(Registry& registry) {
  // CameraShake::on_create reads both influence fields once and hands them to the shaker, so a
  // value set later does not change its influence. The shaking property is computed on request and
  // has no field behind it.
  registry.add<CameraShake>("CameraShake")
      .field("position_influence", &CameraShake::position_influence)
      .field("rotation_influence", &CameraShake::rotation_influence)
      .property("shaking", [](const CameraShake& c) { return c.shaking(); })
      .op("shake_once", &CameraShake::shake_once);
  registry.add<DragBone>("DragBone").op("init", &DragBone::init);
  register_particle_types(registry);
  register_animation_types(registry);
  register_audio_types(registry);
  register_input_types(registry);
  register_physics_types(registry);
  register_render_types(registry);
  register_ui_types(registry);
  register_demo_types(registry);
}

}  // namespace engine

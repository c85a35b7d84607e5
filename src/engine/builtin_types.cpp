#include "engine/builtin_types.h"

#include "engine/camera_shake.h"
#include "engine/particle_effect.h"
#include "engine/registry.h"

namespace engine {

void register_builtin_types(Registry& registry) {
  registry.add<CameraShake>("CameraShake")
      .field("position_influence", &CameraShake::position_influence)
      .field("rotation_influence", &CameraShake::rotation_influence)
      .property("shaking", [](const CameraShake& c) { return c.shaking(); })
      .op("shake_once", &CameraShake::shake_once);
  registry.add<ParticleEffect>("ParticleEffect")
      .field("play_on_awake", &ParticleEffect::play_on_awake)
      .field("duration", &ParticleEffect::duration)
      .field("loop", &ParticleEffect::loop)
      .property("playing", [](const ParticleEffect& p) { return p.playing(); })
      .property("plays", [](const ParticleEffect& p) { return p.plays(); })
      .op("play", &ParticleEffect::play)
      .op("stop", &ParticleEffect::stop);
}

}  // namespace engine

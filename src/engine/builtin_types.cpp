#include "engine/builtin_types.h"

#include "engine/particle_effect.h"
#include "engine/registry.h"

namespace engine {

void register_builtin_types(Registry& registry) {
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

// Reading colours, ranges and emitters from content, and the registration of ParticleEffect.
#include <algorithm>

#include "engine/particle_effect.h"
#include "engine/registry.h"

namespace engine {
namespace {

// What one emitter may ask for: particles alive or in one burst, particles a second, and seconds.
constexpr double kMaxParticles = 100000;
constexpr double kMaxRate = 100000;
// Bounds an emitter's lifetime, delay and burst times, and is also the upper limit registered for
// ParticleEffect's duration.
constexpr double kMaxSeconds = 3600;

// Hands the value back unchanged, never clamped, so a check can wrap a Codec call in one
// expression. Widening to double is exact for the int and float values passed here. `written` is
// the JSON the value was read from.
template <class T>
T ranged(T value, double min, double max, const Json& written) {
  check_range(double(value), min, max, written);
  return value;
}
// Overload resolution prefers this non-template for a FloatRange. Both ends are held to the same
// limits, as a particle may draw any value between them.
FloatRange ranged(FloatRange r, double min, double max, const Json& written) {
  check_range(r.min, min, max, written);
  check_range(r.max, min, max, written);
  return r;
}

}  // namespace

// A range whose ends are equal collapses to a bare number, a form from_json reads as well: {2, 2}
// is written as 2, {1, 3} as a two-element array.
Json Codec<FloatRange>::to_json(const FloatRange& r) {
  if (r.min == r.max) return r.min;
  return Json::array({r.min, r.max});
}

// Takes a number or an array of exactly two numbers; a one-element array or a null ends at the
// last throw. `ctx` is not needed to read plain numbers.
FloatRange Codec<FloatRange>::from_json(const Json& j, const RefContext& ctx) {
  if (j.is_number()) return FloatRange(j.get<float>());
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    FloatRange r(j[0].get<float>(), j[1].get<float>());
    // Reversed ends are refused, not swapped: [3, 1] throws, while [2, 2] and [-3, -1] pass.
    // Limits on the values themselves depend on the field, so the emitter codec applies them
    // through ranged().
    if (r.max < r.min) throw ContentError("a range is [min, max] with min <= max, got " + j.dump());
    return r;
  }
  (void)ctx;
  throw ContentError("expected a number or a range [min, max], got " + j.dump());
}

// The keys here must match those from_json compares against, because it throws on a key it does
// not know. Values are written even when they equal the defaults.
Json Codec<ParticleEmitter>::to_json(const ParticleEmitter& e) {
  // Starts as an explicit array so that an emitter without bursts writes [] and not null, which
  // from_json would refuse.
  Json bursts = Json::array();
  for (auto& b : e.bursts) bursts.push_back({{"time", b.time}, {"count", b.count}});
  return Json{{"sprite", e.sprite},
              {"rate", e.rate},
              {"bursts", bursts},
              {"lifetime", Codec<FloatRange>::to_json(e.lifetime)},
              {"speed", Codec<FloatRange>::to_json(e.speed)},
              {"direction", Codec<Vec3>::to_json(e.direction)},
              {"spread", e.spread},
              {"radius", e.radius},
              {"rim", e.rim},
              {"radial_speed", Codec<FloatRange>::to_json(e.radial_speed)},
              {"orbit", Codec<FloatRange>::to_json(e.orbit)},
              {"gravity", e.gravity},
              {"start_color", Codec<Color>::to_json(e.start_color)},
              {"end_color", Codec<Color>::to_json(e.end_color)},
              {"start_size", Codec<FloatRange>::to_json(e.start_size)},
              {"end_size", Codec<FloatRange>::to_json(e.end_size)},
              {"rotation", Codec<FloatRange>::to_json(e.rotation)},
              {"spin", Codec<FloatRange>::to_json(e.spin)},
              {"delay", e.delay},
              {"max_particles", e.max_particles},
              {"world_space", e.world_space},
              {"sort_key", e.sort_key}};
}

// Starts from a default emitter and overwrites only the fields that are present, so {} gives the
// defaults. A new field needs a branch here and an entry in to_json.
ParticleEmitter Codec<ParticleEmitter>::from_json(const Json& j, const RefContext& ctx) {
  if (!j.is_object()) throw ContentError("an emitter is an object, got " + j.dump());
  ParticleEmitter e;
  for (auto& [key, v] : j.items()) {
    // The try sits inside the loop so that the handler still knows which key failed.
    try {
      if (key == "sprite")
        e.sprite = Codec<std::string>::from_json(v, ctx);
      else if (key == "rate")
        e.rate = ranged(Codec<float>::from_json(v, ctx), 0, kMaxRate, v);
      else if (key == "bursts") {
        if (!v.is_array()) throw ContentError("bursts are a list of {\"time\", \"count\"}");
        for (auto& b : v) {
          // The count is required. The time is optional, and without it the burst keeps
          // ParticleBurst's own default.
          if (!b.is_object() || !b.contains("count"))
            throw ContentError("a burst is {\"time\", \"count\"}, got " + b.dump());
          ParticleBurst burst;
          burst.count = ranged(Codec<int>::from_json(b["count"], ctx), 0, kMaxParticles, b["count"]);
          if (b.contains("time")) burst.time = ranged(Codec<float>::from_json(b["time"], ctx), 0, kMaxSeconds, b["time"]);
          if (burst.count < 0 || burst.time < 0) throw ContentError("a burst has no negative count or time");
          // Bursts stay in the order written. They need no sorting by time, since emit_due tests
          // each one against the step on its own.
          e.bursts.push_back(burst);
        }
      } else if (key == "lifetime")
        e.lifetime = ranged(Codec<FloatRange>::from_json(v, ctx), 0, kMaxSeconds, v);
      else if (key == "speed")
        e.speed = Codec<FloatRange>::from_json(v, ctx);
      else if (key == "direction")
        e.direction = Codec<Vec3>::from_json(v, ctx);
      else if (key == "spread")
        e.spread = Codec<float>::from_json(v, ctx);
      else if (key == "radius")
        e.radius = Codec<float>::from_json(v, ctx);
      else if (key == "rim")
        e.rim = Codec<bool>::from_json(v, ctx);
      else if (key == "radial_speed")
        e.radial_speed = Codec<FloatRange>::from_json(v, ctx);
      else if (key == "orbit")
        e.orbit = Codec<FloatRange>::from_json(v, ctx);
      else if (key == "gravity")
        e.gravity = Codec<float>::from_json(v, ctx);
      else if (key == "start_color")
        e.start_color = Codec<Color>::from_json(v, ctx);
      else if (key == "end_color")
        e.end_color = Codec<Color>::from_json(v, ctx);
      else if (key == "start_size")
        e.start_size = Codec<FloatRange>::from_json(v, ctx);
      else if (key == "end_size")
        e.end_size = Codec<FloatRange>::from_json(v, ctx);
      else if (key == "rotation")
        e.rotation = Codec<FloatRange>::from_json(v, ctx);
      else if (key == "spin")
        e.spin = Codec<FloatRange>::from_json(v, ctx);
      else if (key == "delay")
        e.delay = ranged(Codec<float>::from_json(v, ctx), 0, kMaxSeconds, v);
      else if (key == "max_particles")
        e.max_particles = ranged(Codec<int>::from_json(v, ctx), 0, kMaxParticles, v);
      else if (key == "world_space")
        e.world_space = Codec<bool>::from_json(v, ctx);
      else if (key == "sort_key")
        e.sort_key = Codec<int>::from_json(v, ctx);
      else
        throw ContentError("no such field");
    } catch (const ContentError& err) {
      // Puts the field's name before the inner message: {"rat": 5} reaches the final else and
      // reports emitter field "rat": no such field. Exceptions other than ContentError pass
      // through unchanged.
      throw ContentError("emitter field \"" + key + "\": " + err.what());
    }
  }
  return e;
}

void register_particle_types(Registry& registry) {
  // The three ops act separately: play on an effect already playing only raises `plays`, stop ends
  // emission but lets living particles finish, and clear drops the particles without stopping
  // emission. The properties are computed from the effect when asked.
  registry.add<ParticleEffect>("ParticleEffect")
      .field("play_on_awake", &ParticleEffect::play_on_awake)
      .field("duration", &ParticleEffect::duration, 0, kMaxSeconds)
      .field("loop", &ParticleEffect::loop)
      .field("emitters", &ParticleEffect::emitters)
      .property("playing", [](const ParticleEffect& p) { return p.playing(); })
      .property("plays", [](const ParticleEffect& p) { return p.plays(); })
      .property("particle_count", [](const ParticleEffect& p) { return int(p.particle_count()); })
      .op("play", &ParticleEffect::play)
      .op("stop", &ParticleEffect::stop)
      .op("clear", &ParticleEffect::clear);
}

}  // namespace engine

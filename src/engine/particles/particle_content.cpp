// Reading colours, ranges and emitters from content, and the registration of ParticleEffect.
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/particle_effect.h"
#include "engine/registry.h"

namespace engine {
namespace {

// What one emitter may ask for: particles alive or in one burst, particles a second, and seconds.
constexpr double kMaxParticles = 100000;
// Emission multiplies the rate by the step's seconds and turns the whole part into an int, so this
// limit also keeps that count small: a step of 0.1 s at the limit asks for 10000 particles.
constexpr double kMaxRate = 100000;
// Shared by lifetime, delay, burst times and the effect's own duration.
constexpr double kMaxSeconds = 3600;

// Hands the value back unchanged, so a check can wrap a read inside one assignment. T stays the
// caller's type; only the comparison is done in double, which holds every 32-bit int exactly.
template <class T>
T ranged(T value, double min, double max, const Json& written) {
  check_range(double(value), min, max, written);
  return value;
}
// Chosen over the template for a FloatRange, which has no conversion to double. Both ends are
// checked: with a limit of 3600, [1, 4000] passes on its min and is caught on its max.
FloatRange ranged(FloatRange r, double min, double max, const Json& written) {
  check_range(r.min, min, max, written);
  check_range(r.max, min, max, written);
  return r;
}

}  // namespace

// Mirrors the two forms that reading accepts: {2, 2} is written as 2, {1, 3} as [1, 3].
Json Codec<FloatRange>::to_json(const FloatRange& r) {
  if (r.min == r.max) return r.min;
  return Json::array({r.min, r.max});
}

// A plain number sets both ends to the same value, and pick() then returns it without drawing from
// the generator.
FloatRange Codec<FloatRange>::from_json(const Json& j, const RefContext& ctx) {
  if (j.is_number()) return FloatRange(j.get<float>());
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    FloatRange r(j[0].get<float>(), j[1].get<float>());
    // Equal ends pass, so [2, 2] loads and is written back as 2. [3, 1] is refused here because
    // pick() hands min and max to the generator in that order.
    if (r.max < r.min) throw ContentError("a range is [min, max] with min <= max, got " + j.dump());
    return r;
  }
  (void)ctx;
  // Strings, null and arrays of any length but two end here, as does a pair with an end that is
  // not a number.
  throw ContentError("expected a number or a range [min, max], got " + j.dump());
}

// Writes all fields, defaults included, under the keys that emitter_field() knows. A new field
// needs a line here, an enumerator, a table entry and a case in from_json; a key written here but
// absent from the table would make the output unreadable.
Json Codec<ParticleEmitter>::to_json(const ParticleEmitter& e) {
  // Created as an array so that an emitter without bursts writes [] and not null, which
  // bursts_from_json would refuse.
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

namespace {
// An emitter's fields by name: a shot's trail is read each time a shot is made.
enum class EmitterField {
  Sprite, Rate, Bursts, Lifetime, Speed, Direction, Spread, Radius, Rim, RadialSpeed, Orbit, Gravity,
  StartColor, EndColor, StartSize, EndSize, Rotation, Spin, Delay, MaxParticles, WorldSpace, SortKey
};

// Returns null for an unknown name, otherwise a pointer into a table that is built on the first
// call and not changed afterwards, so the pointer stays valid. The string_view keys refer to
// literals, and a lookup copies no string.
const EmitterField* emitter_field(std::string_view key) {
  static const std::unordered_map<std::string_view, EmitterField> fields = {
      {"sprite", EmitterField::Sprite},
      {"rate", EmitterField::Rate},
      {"bursts", EmitterField::Bursts},
      {"lifetime", EmitterField::Lifetime},
      {"speed", EmitterField::Speed},
      {"direction", EmitterField::Direction},
      {"spread", EmitterField::Spread},
      {"radius", EmitterField::Radius},
      {"rim", EmitterField::Rim},
      {"radial_speed", EmitterField::RadialSpeed},
      {"orbit", EmitterField::Orbit},
      {"gravity", EmitterField::Gravity},
      {"start_color", EmitterField::StartColor},
      {"end_color", EmitterField::EndColor},
      {"start_size", EmitterField::StartSize},
      {"end_size", EmitterField::EndSize},
      {"rotation", EmitterField::Rotation},
      {"spin", EmitterField::Spin},
      {"delay", EmitterField::Delay},
      {"max_particles", EmitterField::MaxParticles},
      {"world_space", EmitterField::WorldSpace},
      {"sort_key", EmitterField::SortKey},
  };
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : &it->second;
}

// Keeps the order content wrote. The times need not ascend, because emit_due() tests each burst on
// its own.
std::vector<ParticleBurst> bursts_from_json(const Json& v, const RefContext& ctx) {
  if (!v.is_array()) throw ContentError("bursts are a list of {\"time\", \"count\"}");
  std::vector<ParticleBurst> out;
  for (auto& b : v) {
    // Only the count is required; without a time the burst stays at 0 and fires at the start of
    // the cycle.
    if (!b.is_object() || !b.contains("count"))
      throw ContentError("a burst is {\"time\", \"count\"}, got " + b.dump());
    ParticleBurst burst;
    // A count above the emitter's max_particles still loads, and emit() stops at the cap: 500
    // under the default cap of 100 gives 100 at most.
    burst.count = ranged(Codec<int>::from_json(b["count"], ctx), 0, kMaxParticles, b["count"]);
    // The effect's duration is not known here, so the time is not compared with it. In an effect
    // that does not loop and lasts 1 s, a burst at 1.5 loads but does not fire.
    if (b.contains("time")) burst.time = ranged(Codec<float>::from_json(b["time"], ctx), 0, kMaxSeconds, b["time"]);
    if (burst.count < 0 || burst.time < 0) throw ContentError("a burst has no negative count or time");
    out.push_back(burst);
  }
  return out;
}
}  // namespace

// Starts from the struct's defaults and overwrites only the fields present, so {} gives a default
// emitter. No field's reading depends on another's, so the order of the keys does not matter.
ParticleEmitter Codec<ParticleEmitter>::from_json(const Json& j, const RefContext& ctx) {
  if (!j.is_object()) throw ContentError("an emitter is an object, got " + j.dump());
  ParticleEmitter e;
  for (auto& [key, v] : j.items()) {
    // Covers both the lookup and the reading, so an unknown name and a bad value are reported
    // alike with the field they belong to.
    try {
      const EmitterField* field = emitter_field(key);
      // A misspelled key is an error; skipping it would quietly leave the default in place.
      if (!field) throw ContentError("no such field");
      switch (*field) {
        case EmitterField::Sprite: e.sprite = Codec<std::string>::from_json(v, ctx); break;
        case EmitterField::Rate: e.rate = ranged(Codec<float>::from_json(v, ctx), 0, kMaxRate, v); break;
        // The braces give the local list its own scope; without them the later case labels would
        // jump past its initialisation, which does not compile.
        case EmitterField::Bursts: {
          auto bursts = bursts_from_json(v, ctx);
          e.bursts.insert(e.bursts.end(), bursts.begin(), bursts.end());
          break;
        }
        // 0 is allowed: emit() drops a particle whose drawn lifetime is not above 0, so advance()
        // does not divide by it.
        case EmitterField::Lifetime: e.lifetime = ranged(Codec<FloatRange>::from_json(v, ctx), 0, kMaxSeconds, v); break;
        // Not limited; a negative speed throws particles against the direction.
        case EmitterField::Speed: e.speed = Codec<FloatRange>::from_json(v, ctx); break;
        // Need not be of unit length: emit() takes only the angle of x and y, and uses straight up
        // when both are 0.
        case EmitterField::Direction: e.direction = Codec<Vec3>::from_json(v, ctx); break;
        // 0 or less means no cone, and every particle leaves along the direction.
        case EmitterField::Spread: e.spread = Codec<float>::from_json(v, ctx); break;
        // At 0 or less particles start at the effect's centre and have no outward direction, so
        // radial_speed adds nothing.
        case EmitterField::Radius: e.radius = Codec<float>::from_json(v, ctx); break;
        case EmitterField::Rim: e.rim = Codec<bool>::from_json(v, ctx); break;
        case EmitterField::RadialSpeed: e.radial_speed = Codec<FloatRange>::from_json(v, ctx); break;
        case EmitterField::Orbit: e.orbit = Codec<FloatRange>::from_json(v, ctx); break;
        case EmitterField::Gravity: e.gravity = Codec<float>::from_json(v, ctx); break;
        case EmitterField::StartColor: e.start_color = Codec<Color>::from_json(v, ctx); break;
        case EmitterField::EndColor: e.end_color = Codec<Color>::from_json(v, ctx); break;
        case EmitterField::StartSize: e.start_size = Codec<FloatRange>::from_json(v, ctx); break;
        case EmitterField::EndSize: e.end_size = Codec<FloatRange>::from_json(v, ctx); break;
        case EmitterField::Rotation: e.rotation = Codec<FloatRange>::from_json(v, ctx); break;
        case EmitterField::Spin: e.spin = Codec<FloatRange>::from_json(v, ctx); break;
        case EmitterField::Delay: e.delay = ranged(Codec<float>::from_json(v, ctx), 0, kMaxSeconds, v); break;
        case EmitterField::MaxParticles:
          e.max_particles = ranged(Codec<int>::from_json(v, ctx), 0, kMaxParticles, v);
          break;
        case EmitterField::WorldSpace: e.world_space = Codec<bool>::from_json(v, ctx); break;
        case EmitterField::SortKey: e.sort_key = Codec<int>::from_json(v, ctx); break;
      }
    } catch (const ContentError& err) {
      // The inner message is kept at the end, as in: emitter field "speed": a range is [min, max]
      // with min <= max, got [3,1].
      throw ContentError("emitter field \"" + key + "\": " + err.what());
    }
  }
  return e;
}

// A duration of 0 is accepted because emit_due() raises the cycle to a small minimum before
// dividing by it. The properties are computed from const access, while the operations change the
// effect.
void register_particle_types(Registry& registry) {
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

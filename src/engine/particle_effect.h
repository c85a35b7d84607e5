// Particle effects: emitters attached to an object, played and stopped by the game. The effect keeps
// its live particles (position, size, colour, rotation, sprite) for the renderer to draw.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/color.h"

namespace engine {

class Random;
class Registry;

// A value drawn for each particle between min and max, both included; content writes a number or
// [min, max].
struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
  constexpr bool operator==(const FloatRange&) const = default;
  // A draw from the engine's generator; a range of one value draws nothing.
  float pick(Random& random) const;
};

// `count` particles at once, `time` seconds into each cycle of emission.
struct ParticleBurst {
  float time = 0;
  int count = 10;
};

// One source of particles. Directions and offsets lie in the effect's x-y plane, which turns with
// the object's roll (an upside-down object emits upside down); speeds, sizes and the radius grow with
// the object's scale.
struct ParticleEmitter {
  // What a playing effect reads of its emitter in every frame comes first, together: each live
  // particle's space, gravity and colours, and the emission's rate, delay, bursts and cap.
  bool world_space = true;            // particles stay where they were born; false: they follow the object
  float gravity = 0;                  // factor of the world gravity (1 falls, -1 rises)
  Color start_color;                  // colour at birth
  Color end_color;                    // colour at death, blended linearly over the life
  float rate = 0;                     // particles per second while emitting
  float delay = 0;                    // seconds after play before this emitter starts
  std::vector<ParticleBurst> bursts;  // counts at times within each cycle
  int max_particles = 100;            // live particles of this emitter at most; more are not emitted
  // Then what drawing reads of each particle's emitter.
  std::string sprite;                 // sprite path of each particle ("Image/Effects/spark")
  int sort_key = 0;                   // draw order among sprites of the same depth
  // Read as particles are born.
  FloatRange lifetime{1};             // seconds a particle lives
  FloatRange speed{1};                // start speed, world units per second
  Vec3 direction{0, 1, 0};            // middle of the emission cone (its z is ignored)
  float spread = 0;                   // full width of the cone in degrees; 360 throws all around
  float radius = 0;                   // particles start anywhere inside a disc of this radius
  bool rim = false;                   // ...or on its edge only
  FloatRange radial_speed{0};         // added speed away from the centre (negative: towards it)
  FloatRange orbit{0};                // degrees per second about the effect's centre, counter-clockwise
  FloatRange start_size{0.25f};       // world units at birth
  FloatRange end_size{0.25f};         // world units at death
  FloatRange rotation{0};             // degrees at birth, in the screen plane
  FloatRange spin{0};                 // degrees per second
};

// A live particle, in world space whatever the emitter's simulation space.
struct Particle {
  Vec3 position;
  Vec3 velocity;       // world units per second, in the emitter's simulation space
  float age = 0;       // seconds since birth
  float lifetime = 1;  // seconds it lives
  float size = 0;      // world units across
  float rotation = 0;  // degrees in the screen plane
  Color color;
  int emitter = 0;  // index into the effect's emitters

  // Set at birth.
  Vec3 local;  // position relative to the effect, for particles that follow it
  float start_size = 0, end_size = 0, spin = 0, orbit = 0;
};

// Fields (content):
//   play_on_awake  starts playing each time the effect becomes enabled (so a pooled object that is
//                  switched on again plays again)
//   duration       seconds one cycle of emission lasts
//   loop           emission repeats until stopped; otherwise it ends after one cycle
//   emitters       the particle sources (ParticleEmitter above)
// Time is scaled game time: the effect stands still while the time scale is 0.
class ParticleEffect : public Component {
  // Read in every frame by every effect, spent or not: first, beside the engine's own fields.
  bool playing_ = false;
  std::vector<Particle> particles_;

 public:
  bool play_on_awake = false;
  float duration = 1.0f;
  bool loop = true;
  std::vector<ParticleEmitter> emitters;

  void on_enable() override {
    if (play_on_awake) play();
  }
  void on_frame() override;

  // Starts emitting from the start of a cycle; an effect already playing goes on as it is.
  virtual void play();
  // Ends emission; the live particles finish their lives.
  virtual void stop();
  // Removes every live particle at once.
  void clear();
  // Emitting: played and neither stopped nor at the end of a cycle that does not loop.
  bool playing() const { return playing_; }
  // Playing, or particles still alive.
  bool alive() const { return playing_ || !particles_.empty(); }
  // How many times play() was called (tests and the console).
  int plays() const { return plays_; }
  // Seconds since the last start of emission.
  float time() const { return float(time_); }

  const std::vector<Particle>& particles() const { return particles_; }
  size_t particle_count() const { return particles_.size(); }
  // The sprite a particle is drawn with.
  const std::string& sprite_of(const Particle& p) const { return emitters[size_t(p.emitter)].sprite; }

  // Advances the effect by `dt` seconds; the frame phase calls it with the frame's scaled time.
  void advance(float dt);

 private:
  struct Frame;
  Frame frame() const;
  void emit(int index, int count, const Frame& f);
  void emit_due(float dt, const Frame& f);
  double end_of_emission() const;

  bool fresh_ = false;  // started since the last advance: bursts at time 0 still fire
  int plays_ = 0;
  double time_ = 0;
  // Per emitter, in one list so that a playing effect's frame reads one line for both.
  struct EmitterState {
    double carry = 0;  // the fraction of a particle its rate has built up
    int live = 0;      // live particles
  };
  std::vector<EmitterState> emitting_;
};

template <>
struct Codec<FloatRange> {
  static Json to_json(const FloatRange& r);
  static FloatRange from_json(const Json& j, const RefContext& ctx);
};

template <>
struct Codec<ParticleEmitter> {
  static Json to_json(const ParticleEmitter& e);
  static ParticleEmitter from_json(const Json& j, const RefContext& ctx);
};

// Registers ParticleEffect with its fields and operations.
void register_particle_types(Registry& registry);

}  // namespace engine

#include "engine/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"

namespace engine {
namespace {

// A very long frame emits at most this many cycles of a looping effect's bursts.
constexpr double kMaxCyclesPerAdvance = 1000;
// The shortest cycle, so a looping effect with no duration does not spin.
constexpr float kMinDuration = 0.001f;
// Step times are sums of floats: a burst this close past the end of a step belongs to it.
constexpr double kBurstSlack = 1e-6;

// `v` turned counter-clockwise by `degrees` about z.
Vec3 turned(Vec3 v, float degrees) {
  float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// The effect's emission plane this frame: x and y follow the object's roll, z stays depth.
struct ParticleEffect::Frame {
  Vec3 origin;
  Vec3 right{1, 0, 0};
  Vec3 up{0, 1, 0};
  float scale = 1;
  Vec3 gravity;

  Vec3 to_world(Vec3 v) const { return right * v.x + up * v.y + Vec3{0, 0, v.z}; }
  Vec3 to_local(Vec3 w) const { return {Vec3::dot(w, right), Vec3::dot(w, up), w.z}; }
};

float FloatRange::pick(Random& random) const { return min == max ? min : random.range(min, max); }

ParticleEffect::Frame ParticleEffect::frame() const {
  Frame f;
  f.origin = transform().position();
  Vec3 up = transform().rotation() * Vec3{0, 1, 0};
  float len = std::sqrt(up.x * up.x + up.y * up.y);
  if (len > 1e-4f) {
    f.up = {up.x / len, up.y / len, 0};
    f.right = {f.up.y, -f.up.x, 0};
  }
  f.scale = std::fabs(transform().lossy_scale().x);
  f.gravity = engine().gravity();
  return f;
}

void ParticleEffect::play() {
  ++plays_;
  if (playing_) return;
  playing_ = true;
  fresh_ = true;
  time_ = 0;
  emitting_.resize(emitters.size());
  for (auto& state : emitting_) state.carry = 0;
}

void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::clear() {
  particles_.clear();
  emitting_.resize(emitters.size());
  for (auto& state : emitting_) state.live = 0;
}

void ParticleEffect::on_frame() {
  // A spent effect (nothing to move, nothing to emit) waiting in its pool reads nothing else, not
  // even the engine's clock.
  if (!playing_ && particles_.empty()) return;
  advance(engine().time().delta);
}

double ParticleEffect::end_of_emission() const {
  if (loop) return std::numeric_limits<double>::infinity();
  double end = 0;
  for (auto& e : emitters) end = std::max(end, double(e.delay) + std::max(duration, 0.0f));
  return end;
}

void ParticleEffect::advance(float dt) {
  if (!(dt > 0)) return;  // standing still: not even the bursts at the start fire yet
  if (emitting_.size() != emitters.size()) emitting_.resize(emitters.size());
  Frame f = frame();

  for (auto& p : particles_) {
    const ParticleEmitter& e = emitters[size_t(p.emitter)];
    p.age += dt;
    if (e.world_space) {
      p.velocity += f.gravity * (e.gravity * dt);
      p.position += p.velocity * dt;
      if (p.orbit != 0) p.position = f.origin + turned(p.position - f.origin, p.orbit * dt);
    } else {
      p.velocity += f.to_local(f.gravity) * (e.gravity * dt);
      p.local += p.velocity * dt;
      if (p.orbit != 0) p.local = turned(p.local, p.orbit * dt);
      p.position = f.origin + f.to_world(p.local);
    }
    float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = p.start_size + (p.end_size - p.start_size) * life;
    p.rotation += p.spin * dt;
    p.color = Color::lerp(e.start_color, e.end_color, life);
  }
  auto dead = std::remove_if(particles_.begin(), particles_.end(), [&](const Particle& p) {
    if (p.age < p.lifetime) return false;
    --emitting_[size_t(p.emitter)].live;
    return true;
  });
  particles_.erase(dead, particles_.end());

  if (playing_) emit_due(dt, f);
}

void ParticleEffect::emit_due(float dt, const Frame& f) {
  double from = time_, to = time_ + dt;
  bool inclusive = fresh_;
  fresh_ = false;
  double cycle = std::max(duration, kMinDuration);
  for (size_t i = 0; i < emitters.size(); ++i) {
    const ParticleEmitter& e = emitters[i];
    double start = e.delay;
    double stop = loop ? std::numeric_limits<double>::infinity() : start + std::max(duration, 0.0f);

    // Burst b of cycle k falls at start + k * cycle + b.time.
    if (!e.bursts.empty() && to + kBurstSlack >= start) {
      long first = loop ? long(std::max(0.0, std::floor((from - kBurstSlack - start) / cycle))) : 0;
      long last = loop ? long(std::floor((to + kBurstSlack - start) / cycle)) : 0;
      first = std::max<long>(first, last - long(kMaxCyclesPerAdvance));
      for (long k = first; k <= last; ++k)
        for (auto& b : e.bursts) {
          double at = start + double(k) * cycle + b.time;
          bool crossed =
              (inclusive ? at >= from - kBurstSlack : at > from + kBurstSlack) && at <= to + kBurstSlack && at <= stop;
          if (crossed) emit(int(i), b.count, f);
        }
    }

    double span = std::min(to, stop) - std::max(from, start);
    if (e.rate > 0 && span > 0) {
      double& carry = emitting_[i].carry;
      carry += double(e.rate) * span;
      // A hair of slack so that 10 per second over ten frames of 0.1 s gives 10, not 9.
      double whole = std::floor(carry + 1e-6);
      carry = std::max(0.0, carry - whole);
      emit(int(i), int(whole), f);
    }
  }
  time_ = to;
  if (to >= end_of_emission()) playing_ = false;
}

void ParticleEffect::emit(int index, int count, const Frame& f) {
  const ParticleEmitter& e = emitters[size_t(index)];
  Random& random = engine().random();
  for (int n = 0; n < count && emitting_[size_t(index)].live < e.max_particles; ++n) {
    // Draws in a fixed order, one per quantity that varies, so a test can force them: lifetime,
    // speed, place in the cone, start size, end size, rotation, spin, place on the disc (angle, then
    // distance unless on the rim), radial speed, orbit.
    Particle p;
    p.emitter = index;
    p.lifetime = e.lifetime.pick(random);
    float speed = e.speed.pick(random) * f.scale;
    float base = std::atan2(e.direction.y, e.direction.x) * kRadToDeg;
    if (e.direction.x == 0 && e.direction.y == 0) base = 90;
    float angle = base + (e.spread > 0 ? (random.value() - 0.5f) * e.spread : 0.0f);
    p.start_size = e.start_size.pick(random) * f.scale;
    p.end_size = e.end_size.pick(random) * f.scale;
    p.rotation = e.rotation.pick(random);
    p.spin = e.spin.pick(random);
    Vec3 offset, outward;
    if (e.radius > 0) {
      float at = random.value() * 360.0f * kDegToRad;
      float r = e.radius * f.scale * (e.rim ? 1.0f : std::sqrt(random.value()));
      outward = {std::cos(at), std::sin(at), 0};
      offset = outward * r;
    }
    float radial = e.radial_speed.pick(random) * f.scale;
    p.orbit = e.orbit.pick(random);
    if (!(p.lifetime > 0)) continue;
    Vec3 velocity =
        Vec3{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad), 0} * speed + outward * radial;
    p.local = offset;
    p.position = f.origin + f.to_world(offset);
    p.velocity = e.world_space ? f.to_world(velocity) : velocity;
    p.size = p.start_size;
    p.color = e.start_color;
    particles_.push_back(p);
    ++emitting_[size_t(index)].live;
  }
}

}  // namespace engine

#include "camerashake/shaker.h"

#include <algorithm>

#include "camerashake/noise_internal.h"

namespace camerashake {
namespace {

float non_negative(float v) { return v > 0.0f ? v : 0.0f; }

}  // namespace

Shaker::Shaker(std::uint32_t seed, Influence influence)
    : random_state_(hash32(seed)), influence_(influence) {}

void Shaker::shake_once(float magnitude, float roughness, float fade_in, float fade_out) {
  fade_in = non_negative(fade_in);
  fade_out = non_negative(fade_out);
  if (!(magnitude > 0.0f) || !(fade_in + fade_out > 0.0f)) return;
  Shake s{magnitude, non_negative(roughness), fade_in, fade_out, 0.0f, {}, {}};
  for (int c = 0; c < kChannels; ++c) {
    s.seed[c] = next_random(random_state_);
    // A random phase keeps the channels from crossing zero together at every whole tick, which
    // would read as the camera pausing in its rest pose.
    s.tick[c] = next_unit(random_state_);
  }
  shakes_.push_back(s);
}

float Shaker::strength(const Shake& s) {
  if (s.age < s.fade_in) return s.age / s.fade_in;
  if (s.fade_out <= 0.0f) return 0.0f;
  return std::max(0.0f, 1.0f - (s.age - s.fade_in) / s.fade_out);
}

Offset Shaker::update(float dt) {
  dt = non_negative(dt);
  float sum[kChannels] = {};
  for (Shake& s : shakes_) {
    s.age += dt;
    const float amplitude = s.magnitude * strength(s);
    for (int c = 0; c < kChannels; ++c) {
      s.tick[c] += static_cast<double>(dt) * s.roughness;
      sum[c] += amplitude * gradient_noise(s.tick[c], s.seed[c]);
    }
  }
  // A shake is dropped only after it has been given its last, zero-strength frame, so the camera
  // settles exactly on its rest pose rather than jumping there.
  std::erase_if(shakes_, [](const Shake& s) { return s.age >= s.fade_in + s.fade_out; });
  const Vec3& p = influence_.position;
  const Vec3& r = influence_.rotation;
  offset_.position = {sum[0] * p.x, sum[1] * p.y, sum[2] * p.z};
  offset_.rotation = {sum[3] * r.x, sum[4] * r.y, sum[5] * r.z};
  return offset_;
}

void Shaker::clear() {
  shakes_.clear();
  offset_ = {};
}

}  // namespace camerashake

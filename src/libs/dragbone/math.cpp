/*
 * Turns are worked on here as quaternions and, for scaling or blending, as rotation vectors:
 * log_rotation goes one way and exp_rotation the other. Inputs with no usable length or axis give
 * the identity rotation instead of a division by zero.
 */
#include "dragbone/math.h"

#include <cmath>

namespace dragbone {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

float length(Vec3 v) { return std::sqrt(dot(v, v)); }

Quat normalized(Quat q) {
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // The negated test also catches a NaN length.
  if (!(n > 0.0f)) return {};
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Vec3 rotate(Quat q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

Quat axis_angle(Vec3 axis, float degrees) {
  const float n = length(axis);
  if (!(n > 0.0f)) return {};
  // Half the angle in radians: 90 degrees gives pi / 4.
  const float half = degrees * (kPi / 360.0f);
  const Vec3 a = axis * (std::sin(half) / n);
  return {a.x, a.y, a.z, std::cos(half)};
}

float angle_between(Quat a, Quat b) {
  const Quat d = normalized(inverse(normalized(a)) * normalized(b));
  const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return 2.0f * std::atan2(s, std::fabs(d.w)) * (180.0f / kPi);
}

Vec3 log_rotation(Quat q) {
  // q and -q are the same rotation; the one with w >= 0 is the turn of at most half a circle.
  if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
  const Vec3 v{q.x, q.y, q.z};
  const float s = length(v);
  // For a tiny turn sin(half) is about half, so doubling the vector part gives the rotation vector
  // without dividing by a near-zero s.
  if (s < 1e-6f) return v * 2.0f;
  return v * (2.0f * std::atan2(s, q.w) / s);
}

Quat exp_rotation(Vec3 r) {
  const float angle = length(r);
  if (angle < 1e-6f) return normalized({r.x * 0.5f, r.y * 0.5f, r.z * 0.5f, 1.0f});
  const Vec3 a = r * (std::sin(angle * 0.5f) / angle);
  return {a.x, a.y, a.z, std::cos(angle * 0.5f)};
}

}  // namespace dragbone

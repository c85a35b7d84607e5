/*
 * Builds, combines, blends and takes apart unit quaternions. Angles come in and go out in degrees,
 * while the trigonometry runs in radians. Quat::euler and Quat::to_euler share one axis order, so
 * a change to the product in one means deriving the other's formulas again.
 */
#include "engine/math.h"

#include <algorithm>

namespace engine {

Quat Quat::axis_angle(Vec3 axis, float degrees) {
  Vec3 a = axis.normalized();
  float h = degrees * kDegToRad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
  // q = qy * qx * qz: z first, then x, then y.
  Quat qx = axis_angle({1, 0, 0}, d.x);
  Quat qy = axis_angle({0, 1, 0}, d.y);
  Quat qz = axis_angle({0, 0, 1}, d.z);
  return (qy * qx * qz).normalized();
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products, which holds only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::cross(u, v) * 2.0f;
  return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  // Too short to divide by: gives the identity.
  if (l < 1e-12f) return {};
  return {x / l, y / l, z / l, w / l};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float d = dot(a, b);
  if (d < 0) {  // the other hemisphere is the shorter way round
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) below would be a divisor close to zero, so these blend
  // linearly.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quat::angle(Quat a, Quat b) {
  // q and -q are the same rotation, hence the absolute value. Identity against a 90 degree turn:
  // dot 0.7071, acos 45 degrees, doubled 90.
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

static float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign: -90 stays -90 and becomes 270 here.
  if (r < 0) r += 360.0f;
  if (r >= 359.9995f) r = 0;  // keep 360 - epsilon from printing as 360
  return r;
}

Vec3 Quat::to_euler() const {
  // Inverse of q = qy * qx * qz.
  float sinx = 2.0f * (w * x - y * z);
  sinx = std::clamp(sinx, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinx) > 0.99999f) {
    // Gimbal lock: fold the roll into the yaw.
    ex = std::asin(sinx);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  } else {
    ex = std::asin(sinx);
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {wrap360(ex * kRadToDeg), wrap360(ey * kRadToDeg), wrap360(ez * kRadToDeg)};
}

}  // namespace engine

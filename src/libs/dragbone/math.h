#pragma once

namespace dragbone {

// A point or offset in world units.
struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// A rotation as a unit quaternion; the default is no rotation.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
};

// Where a link stands and how it is turned, in world space.
struct Pose {
  Vec3 position;
  Quat rotation;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Length in world units.
float length(Vec3 v);

// The rotation `a` applied after `b` (that is, b first, then a).
inline Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// The opposite rotation of a unit quaternion.
inline Quat inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
// `q` scaled back to unit length; no rotation if it has none.
Quat normalized(Quat q);
// `v` turned by the unit quaternion `q`.
Vec3 rotate(Quat q, Vec3 v);
// A turn of `degrees` about `axis` (any length but zero), right-handed.
Quat axis_angle(Vec3 axis, float degrees);
// The smallest angle in degrees, 0 to 180, that turns `a` into `b`.
float angle_between(Quat a, Quat b);
// The turn `q` as a rotation vector: axis times angle in radians, the short way (at most pi).
Vec3 log_rotation(Quat q);
// The rotation of a rotation vector, the inverse of log_rotation.
Quat exp_rotation(Vec3 r);

}  // namespace dragbone

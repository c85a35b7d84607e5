/*
 * Checks rotations against results that can be worked out by hand. A parameterized table turns
 * single vectors and so fixes the handedness, and the later tests build their quaternions with the
 * same axis_angle to check products, inverses, angles and rotation vectors.
 */
#include "dragbone/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace dragbone;

constexpr float kEps = 1e-5f;

void ExpectNear(Vec3 a, Vec3 b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct TurnCase {
  Vec3 axis;
  float degrees;
  Vec3 in, out;
};

class Turns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turns, AreRightHanded) {
  const TurnCase c = GetParam();
  ExpectNear(rotate(axis_angle(c.axis, c.degrees), c.in), c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Turns,
    ::testing::Values(TurnCase{{0, 1, 0}, 90, {0, 0, 1}, {1, 0, 0}},    // facing +z turned to face +x
                      TurnCase{{0, 1, 0}, -90, {0, 0, 1}, {-1, 0, 0}},  // and to face -x
                      TurnCase{{0, 0, 1}, 90, {1, 0, 0}, {0, 1, 0}},
                      TurnCase{{1, 0, 0}, 180, {0, 1, 0}, {0, -1, 0}},  // upside down
                      TurnCase{{0, 0, 5}, 90, {1, 0, 0}, {0, 1, 0}},    // axis length does not matter
                      TurnCase{{0, 0, 0}, 90, {1, 2, 3}, {1, 2, 3}}));  // no axis, no turn

TEST(Quaternions, ComposeInverseAndMeasureAngles) {
  const Quat a = axis_angle({0, 1, 0}, 90);
  const Quat b = axis_angle({1, 0, 0}, 90);
  // b first, then a.
  ExpectNear(rotate(a * b, {0, 1, 0}), rotate(a, rotate(b, {0, 1, 0})));
  ExpectNear(rotate(inverse(a) * a, {1, 2, 3}), {1, 2, 3});
  // Two quarter turns about perpendicular axes have a quaternion dot product of cos 45 * cos 45 =
  // 0.5, and twice the arc cosine of 0.5 is 120 degrees.
  EXPECT_NEAR(angle_between(a, b), 120, 1e-3f);
  EXPECT_NEAR(angle_between(a, a), 0, 1e-2f);
  // -q is the same rotation as q.
  EXPECT_NEAR(angle_between(a, {-a.x, -a.y, -a.z, -a.w}), 0, 1e-2f);
  EXPECT_NEAR(angle_between({}, axis_angle({0, 0, 1}, 180)), 180, 1e-3f);
  const Quat n = normalized({0, 0, 0, 2});
  EXPECT_EQ(n.w, 1);
  // A zero quaternion has no direction to keep, so the identity is expected instead of the NaN
  // that 0 / 0 would give.
  EXPECT_EQ(normalized({0, 0, 0, 0}).w, 1);
}

TEST(Quaternions, RotationVectorsRoundTripTheShortWay) {
  for (float deg : {0.0f, 1e-4f, 10.0f, 90.0f, 179.0f, 270.0f}) {
    const Quat q = axis_angle({1, 2, -1}, deg);
    // At 270 degrees the vector has length pi / 2 and points against the axis, yet it still
    // encodes the same orientation.
    const Vec3 r = log_rotation(q);
    // 270 one way is 90 the other.
    const float expected = deg > 180 ? 360 - deg : deg;
    EXPECT_NEAR(length(r), expected * 3.14159265f / 180, 1e-4f) << deg;
    EXPECT_NEAR(angle_between(exp_rotation(r), q), 0, 2e-2f) << deg;
  }
}

}  // namespace

#include "tween/rotate_tween.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tween::Ease;
using tween::Euler;
using tween::RotateTween;
using tween::shortest_delta;

constexpr float kEps = 1e-4f;

// Angles equal as directions, whatever number of whole turns lies between them.
::testing::AssertionResult SameAngle(float a, float b) {
  const float d = std::fabs(shortest_delta(a, b));
  if (d < kEps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " and " << b << " are " << d << " degrees apart";
}

struct DeltaCase {
  float from, to, delta;
};

class ShortestDelta : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(ShortestDelta, TakesTheShortWayRound) {
  const DeltaCase c = GetParam();
  EXPECT_NEAR(shortest_delta(c.from, c.to), c.delta, kEps) << c.from << " -> " << c.to;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortestDelta,
    ::testing::Values(DeltaCase{0, 0, 0}, DeltaCase{0, 90, 90}, DeltaCase{90, 0, -90},
                      // Across 0/360 in both directions.
                      DeltaCase{350, 10, 20}, DeltaCase{10, 350, -20}, DeltaCase{0, 270, -90},
                      DeltaCase{-90, 90, 180}, DeltaCase{270, 90, 180},
                      // A half turn is always +180, never -180.
                      DeltaCase{0, 180, 180}, DeltaCase{180, 0, 180}, DeltaCase{90, -90, 180},
                      DeltaCase{180, 360, 180},
                      // Just either side of a half turn.
                      DeltaCase{0, 180.5f, -179.5f}, DeltaCase{0, 179.5f, 179.5f},
                      // Angles read back from a rotation may be negative or carry whole turns.
                      DeltaCase{720, 10, 10}, DeltaCase{-350, 350, -20}, DeltaCase{-720, 725, 5}));

TEST(RotateTween, FollowsTheShortWayOnEveryAxis) {
  // The heading crosses 0/360, the roll goes backwards, the pitch does not move.
  RotateTween t({0, 350, 90}, {0, 10, 0}, 1.0f, Ease::Linear);
  const Euler mid = t.advance(0.5f);
  EXPECT_NEAR(mid.x, 0, kEps);
  EXPECT_TRUE(SameAngle(mid.y, 0));
  EXPECT_NEAR(mid.z, 45, kEps);
  // Never more than 20 degrees away from either end of the heading's short arc.
  RotateTween again({0, 350, 90}, {0, 10, 0}, 1.0f, Ease::Linear);
  for (int i = 0; i < 20; ++i) {
    const Euler e = again.advance(0.05f);
    EXPECT_LE(std::fabs(shortest_delta(350, e.y)), 20 + kEps);
    EXPECT_LE(std::fabs(shortest_delta(e.y, 10)), 20 + kEps);
  }
}

TEST(RotateTween, HalfTurnsPassThroughTheSameSide) {
  // Facing right to facing left and back: each half turn takes the +180 way, as the controller's
  // turns and the gravity flip's roll do.
  RotateTween left({0, 90, 0}, {0, -90, 0}, 0.25f, Ease::Linear);
  EXPECT_TRUE(SameAngle(left.advance(0.125f).y, 180));
  RotateTween right({0, -90, 0}, {0, 90, 0}, 0.25f, Ease::Linear);
  EXPECT_TRUE(SameAngle(right.advance(0.125f).y, 0));
  RotateTween roll({0, 90, 0}, {0, 90, 180}, 0.5f, Ease::Linear);
  EXPECT_NEAR(roll.advance(0.25f).z, 90, kEps);
  RotateTween unroll({0, 90, 180}, {0, 90, 0}, 0.5f, Ease::Linear);
  EXPECT_TRUE(SameAngle(unroll.advance(0.25f).z, 270));
}

TEST(RotateTween, EndsExactlyAtTheTargetAsGiven) {
  // from + delta would give 360 and 370 here; the target as asked for is what comes back.
  const Euler to{-0.3f, 0, 10};
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad}) {
    RotateTween t({359.7f, 180, 350}, to, 0.5f, ease);
    Euler last{};
    int steps = 0;
    // Thirds of a frame never add up to exactly the duration: the end must not depend on that.
    while (!t.finished()) {
      last = t.advance(1.0f / 180.0f);
      ASSERT_LT(++steps, 1000);
    }
    EXPECT_EQ(last.x, to.x);
    EXPECT_EQ(last.y, to.y);
    EXPECT_EQ(last.z, to.z);
    EXPECT_EQ(t.elapsed(), t.duration());
    // Advancing a finished tween changes nothing.
    EXPECT_EQ(t.advance(1.0f).z, to.z);
    EXPECT_EQ(t.elapsed(), 0.5f);
  }
}

TEST(RotateTween, StartsAtTheSourceAndCountsTime) {
  RotateTween t({10, 20, 30}, {40, 50, 60}, 2.0f);
  EXPECT_FALSE(t.finished());
  EXPECT_EQ(t.duration(), 2.0f);
  EXPECT_EQ(t.elapsed(), 0.0f);
  const Euler start = t.value();
  EXPECT_EQ(start.x, 10);
  EXPECT_EQ(start.y, 20);
  EXPECT_EQ(start.z, 30);
  EXPECT_EQ(t.advance(0).x, 10);
  t.advance(-1.0f);  // Time does not run backwards.
  EXPECT_EQ(t.elapsed(), 0.0f);
  t.advance(0.5f);
  t.advance(0.5f);
  EXPECT_FLOAT_EQ(t.elapsed(), 1.0f);
  EXPECT_FALSE(t.finished());
  // The default easing is past the linear midpoint at half time.
  EXPECT_NEAR(t.value().x, 10 + 30 * 0.75f, kEps);
}

TEST(RotateTween, ZeroOrNegativeDurationFinishesAtOnce) {
  for (float d : {0.0f, -1.0f, std::nanf("")}) {
    RotateTween t({0, 0, 0}, {0, 90, 180}, d);
    EXPECT_TRUE(t.finished()) << d;
    EXPECT_EQ(t.duration(), 0.0f);
    EXPECT_EQ(t.value().y, 90);
    EXPECT_EQ(t.value().z, 180);
    EXPECT_EQ(t.advance(0.0f).y, 90);
  }
}

struct EaseCase {
  Ease ease;
  float at_quarter;  // progress at a quarter of the time
  float at_half;
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easing, RisesMonotonicallyFromStartToEnd) {
  const EaseCase c = GetParam();
  RotateTween t({0, 0, 0}, {0, 0, 100}, 1.0f, c.ease);
  float previous = t.value().z;
  EXPECT_EQ(previous, 0);
  // Steps of 1/1024 s add up to exactly one second.
  for (int i = 1; i <= 1024; ++i) {
    const float z = t.advance(1.0f / 1024).z;
    EXPECT_GE(z, previous) << "at step " << i;
    EXPECT_LE(z, 100.0f);
    previous = z;
    if (i == 256) {
      EXPECT_NEAR(z, 100 * c.at_quarter, 1e-3f);
    }
    if (i == 512) {
      EXPECT_NEAR(z, 100 * c.at_half, 1e-3f);
    }
  }
  EXPECT_TRUE(t.finished());
  EXPECT_EQ(previous, 100);
}

INSTANTIATE_TEST_SUITE_P(Curves, Easing,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f},
                                           EaseCase{Ease::OutQuad, 0.4375f, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.125f, 0.5f}));

TEST(Easing, RunsBackwardsTooWhenTheShortWayIsNegative) {
  RotateTween t({0, 0, 30}, {0, 0, 0}, 1.0f, Ease::InOutQuad);
  float previous = 30;
  for (int i = 0; i < 100; ++i) {
    const float z = t.advance(0.01f).z;
    EXPECT_LE(z, previous);
    previous = z;
  }
  EXPECT_EQ(previous, 0);
}

}  // namespace

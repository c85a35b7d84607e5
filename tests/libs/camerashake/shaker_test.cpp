#include "camerashake/shaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using camerashake::Influence;
using camerashake::Offset;
using camerashake::Shaker;

constexpr float kFrame = 1.0f / 60.0f;

// The largest of the six offsets, each divided by its axis's influence so that a shake of magnitude
// m reads as at most m on every axis.
float Reach(const Offset& o, const Influence& in = {}) {
  const float v[] = {o.position.x / in.position.x, o.position.y / in.position.y,
                     o.position.z / in.position.z, o.rotation.x / in.rotation.x,
                     o.rotation.y / in.rotation.y, o.rotation.z / in.rotation.z};
  float m = 0;
  for (float x : v) m = std::max(m, std::fabs(x));
  return m;
}

bool IsZero(const Offset& o) {
  return o.position.x == 0 && o.position.y == 0 && o.position.z == 0 && o.rotation.x == 0 &&
         o.rotation.y == 0 && o.rotation.z == 0;
}

// Runs `seconds` of frames and returns the largest reach seen.
float RunFor(Shaker& s, float seconds, float dt = kFrame) {
  float most = 0;
  for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) {
    most = std::max(most, Reach(s.update(dt), s.influence()));
  }
  return most;
}

TEST(Shaker, RestsUntilShakenAndAfterTheShakeHasDiedAway) {
  Shaker s(7);
  EXPECT_FALSE(s.active());
  EXPECT_TRUE(IsZero(s.offset()));
  EXPECT_TRUE(IsZero(s.update(kFrame)));

  // The player's hit: magnitude 1, roughness 2, 0.1 s in, 2 s out.
  s.shake_once(1, 2, 0.1f, 2);
  EXPECT_TRUE(s.active());
  EXPECT_GT(RunFor(s, 1.0f), 0.1f);
  RunFor(s, 1.1f);
  // Frame times do not add up to exactly 2.1 s; at most one more frame ends it.
  if (s.active()) s.update(kFrame);
  EXPECT_FALSE(s.active());
  EXPECT_TRUE(IsZero(s.offset()));
  EXPECT_TRUE(IsZero(s.update(kFrame)));
}

TEST(Shaker, TheLastFrameOfAShakeIsAlreadyAtRest) {
  Shaker s(3);
  s.shake_once(1, 2, 0, 0.5f);
  s.update(0.25f);
  EXPECT_TRUE(s.active());
  EXPECT_TRUE(IsZero(s.update(0.25f)));
  EXPECT_FALSE(s.active());
}

struct BoundCase {
  float magnitude, roughness, fade_in, fade_out;
};

class ShakeBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(ShakeBound, NeverReachesBeyondItsMagnitudeButComesClose) {
  const BoundCase c = GetParam();
  float most = 0;
  // Over many seeds the noise comes near its full range at some point.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Shaker s(seed);
    s.shake_once(c.magnitude, c.roughness, c.fade_in, c.fade_out);
    const float reach = RunFor(s, c.fade_in + c.fade_out + 0.1f);
    EXPECT_LE(reach, c.magnitude * 1.0001f) << "seed " << seed;
    most = std::max(most, reach);
  }
  EXPECT_GT(most, 0.4f * c.magnitude);
}

INSTANTIATE_TEST_SUITE_P(Shakes, ShakeBound,
                         ::testing::Values(BoundCase{1, 2, 0.1f, 2}, BoundCase{3, 10, 0, 1},
                                           BoundCase{0.5f, 25, 0.5f, 0.5f}, BoundCase{2, 1, 1, 0}));

TEST(Shaker, OverlappingShakesAddUpAndEndOneByOne) {
  // Times in powers of two add up exactly, so each shake ends on a known frame.
  constexpr float kStep = 1.0f / 64;
  Shaker s(11);
  s.shake_once(1, 4, 0, 1);
  s.update(0.5f);
  s.shake_once(2, 4, 0, 1);
  EXPECT_EQ(s.shake_count(), 2u);
  EXPECT_LE(RunFor(s, 0.375f, kStep), 3.0001f);
  s.update(0.125f);
  EXPECT_EQ(s.shake_count(), 1u);
  EXPECT_LE(RunFor(s, 0.375f, kStep), 2.0001f);
  EXPECT_TRUE(s.active());
  s.update(0.125f);
  EXPECT_FALSE(s.active());
}

TEST(Shaker, ClearStopsEverythingAtOnce) {
  Shaker s(5);
  s.shake_once(1, 3, 0, 5);
  s.shake_once(1, 3, 0, 5);
  s.update(0.3f);
  s.clear();
  EXPECT_FALSE(s.active());
  EXPECT_TRUE(IsZero(s.offset()));
  EXPECT_TRUE(IsZero(s.update(kFrame)));
}

TEST(Shaker, IgnoresShakesWithNothingToShow) {
  Shaker s(2);
  s.shake_once(0, 2, 0.1f, 2);
  s.shake_once(-1, 2, 0.1f, 2);
  s.shake_once(1, 2, 0, 0);
  s.shake_once(1, 2, -1, -1);
  EXPECT_FALSE(s.active());
  EXPECT_TRUE(IsZero(s.update(kFrame)));
}

// The envelope a shake's noise is bounded by, sampled over many seeds: the largest reach in each
// window of time must follow the fade.
TEST(Shaker, FadesInThenOut) {
  constexpr float kIn = 0.5f, kOut = 1.0f, kStep = 0.01f;
  constexpr int kWindows = 15;  // of 0.1 s each
  std::vector<float> most(kWindows, 0.0f);
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    Shaker s(seed);
    s.shake_once(1, 8, kIn, kOut);
    for (int i = 1; i <= kWindows * 10; ++i) {
      const float t = i * kStep;
      const float envelope = t < kIn ? t / kIn : std::max(0.0f, 1.0f - (t - kIn) / kOut);
      const float reach = Reach(s.update(kStep));
      ASSERT_LE(reach, envelope + 1e-3f) << "seed " << seed << " at " << t << " s";
      float& m = most[(i - 1) / 10];
      m = std::max(m, reach);
    }
  }
  // Strongest where fade-in meets fade-out, weaker either side of it.
  EXPECT_LT(most[0], most[3]);
  EXPECT_LT(most[1], most[4]);
  EXPECT_GT(most[5], most[9]);
  EXPECT_GT(most[9], most[13]);
  EXPECT_GT(most[4], 0.6f);
}

TEST(Shaker, MovesSmoothlyFromFrameToFrame) {
  // A rough shake still changes little between two frames at 60 fps: noise, not random jumps.
  Shaker s(9);
  s.shake_once(1, 2, 0, 3);
  Offset last = s.update(kFrame);
  for (int i = 0; i < 150; ++i) {
    const Offset now = s.update(kFrame);
    // The noise changes by under 2.7 per unit of tick and roughness 2 runs 1/30 of a unit per frame.
    EXPECT_LT(std::fabs(now.rotation.z - last.rotation.z), 0.1f);
    EXPECT_LT(std::fabs(now.position.x - last.position.x), 0.1f * 0.15f);
    last = now;
  }
}

TEST(Shaker, SameSeedSameShakeOtherSeedOtherShake) {
  auto run = [](std::uint32_t seed) {
    Shaker s(seed);
    std::vector<float> trace;
    s.shake_once(1, 2, 0.1f, 2);
    for (int i = 0; i < 90; ++i) {
      if (i == 30) s.shake_once(0.5f, 6, 0, 0.5f);
      const Offset o = s.update(kFrame);
      trace.insert(trace.end(),
                   {o.position.x, o.position.y, o.position.z, o.rotation.x, o.rotation.y, o.rotation.z});
    }
    return trace;
  };
  EXPECT_EQ(run(42), run(42));
  EXPECT_NE(run(42), run(43));
}

TEST(Shaker, TheAxesMoveIndependently) {
  Shaker s(4);
  s.shake_once(1, 3, 0, 2);
  int differ = 0;
  for (int i = 0; i < 60; ++i) {
    const Offset o = s.update(kFrame);
    if (std::fabs(o.rotation.z - o.rotation.x) > 0.05f) ++differ;
  }
  EXPECT_GT(differ, 30);
}

TEST(Shaker, InfluenceScalesEachAxis) {
  Influence only_roll;
  only_roll.position = {0, 0, 0};
  only_roll.rotation = {0, 0, 5};
  Shaker s(8, only_roll);
  s.shake_once(1, 2, 0, 2);
  float most = 0;
  for (int i = 0; i < 100; ++i) {
    const Offset o = s.update(kFrame);
    EXPECT_EQ(o.position.x, 0);
    EXPECT_EQ(o.rotation.y, 0);
    EXPECT_LE(std::fabs(o.rotation.z), 5.0001f);
    most = std::max(most, std::fabs(o.rotation.z));
  }
  EXPECT_GT(most, 0.5f);
}

TEST(Shaker, StandsStillWhenNoTimePasses) {
  Shaker s(6);
  s.shake_once(1, 2, 0, 2);
  const Offset a = s.update(0.3f);
  const Offset b = s.update(0);
  const Offset c = s.update(-1);
  EXPECT_EQ(a.rotation.z, b.rotation.z);
  EXPECT_EQ(a.rotation.z, c.rotation.z);
  EXPECT_EQ(a.position.y, c.position.y);
}

}  // namespace

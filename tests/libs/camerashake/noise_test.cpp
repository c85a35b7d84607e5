/*
 * Samples the noise curves and random draws behind the camera shake, checking bounds, smoothness
 * and repeatability across seeds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camerashake/noise_internal.h"

namespace {

using camerashake::gradient_noise;

TEST(GradientNoise, StaysInRangeIsZeroOnTheLatticeAndIsContinuous) {
  // Shared by all seeds, so the closing checks ask for a wide spread over the whole set, not from
  // each curve.
  float lo = 0, hi = 0;
  for (std::uint32_t seed : {1u, 2u, 99u, 0xdeadbeefu}) {
    // Covers x from -20 to 20, so negative positions are tested as well.
    for (int i = -2000; i <= 2000; ++i) {
      const double x = i * 0.01;
      const float n = gradient_noise(x, seed);
      ASSERT_LE(std::fabs(n), 1.0f) << x;
      lo = std::min(lo, n);
      hi = std::max(hi, n);
      // The curve is never steeper than 2.7, so values 0.01 apart differ by under 0.03.
      ASSERT_LT(std::fabs(gradient_noise(x + 0.01, seed) - n), 0.03f) << x;
    }
    EXPECT_EQ(gradient_noise(0.0, seed), 0.0f);
    EXPECT_EQ(gradient_noise(-3.0, seed), 0.0f);
    EXPECT_EQ(gradient_noise(17.0, seed), 0.0f);
  }
  // Both signs, with a fair share of the range.
  EXPECT_LT(lo, -0.5f);
  EXPECT_GT(hi, 0.5f);
}

TEST(GradientNoise, SeedsGiveDifferentCurves) {
  int differ = 0;
  for (int i = 0; i < 100; ++i) {
    // Sampled halfway between whole numbers, because every curve is zero on them and seeds could
    // not be told apart there.
    if (std::fabs(gradient_noise(i + 0.5, 1) - gradient_noise(i + 0.5, 2)) > 0.01f) ++differ;
  }
  EXPECT_GT(differ, 80);
}

TEST(RandomDraws, AreRepeatableAndInTheUnitRange) {
  // Two separate states with the same start must stay in step, draw for draw, to exact equality.
  std::uint32_t a = 5, b = 5;
  for (int i = 0; i < 1000; ++i) {
    const float x = camerashake::next_unit(a);
    ASSERT_EQ(x, camerashake::next_unit(b));
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
  }
}

}  // namespace

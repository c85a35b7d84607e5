// The game's one random generator: ranges as the game reads them, seeding, forced draws.
#include <gtest/gtest.h>

#include "engine/random.h"

TEST(Random, IntegerRangeExcludesTheTopAndAnEmptyRangeGivesItsStart) {
  engine::Random r;
  r.seed(7);
  bool seen[5] = {};
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(1, 5);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 5);
    seen[v] = true;
  }
  EXPECT_TRUE(seen[1] && seen[2] && seen[3] && seen[4]);
  EXPECT_EQ(r.range(1, 1), 1);
  EXPECT_EQ(r.range(3, 2), 3);
}

TEST(Random, FloatsStayWithinZeroAndOneBothIncluded) {
  engine::Random r;
  for (int i = 0; i < 10000; ++i) {
    float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(Random, SameSeedSameDrawsAndForcedDrawsComeFirst) {
  engine::Random a, b;
  a.seed(42);
  b.seed(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
  a.force({3, 0.25});
  EXPECT_EQ(a.range(1, 5), 3);
  EXPECT_FLOAT_EQ(a.value(), 0.25f);
  EXPECT_EQ(a.range(0, 1000), b.range(0, 1000)) << "forcing does not consume the sequence";
}

// The game's one random generator: ranges as the game reads them, seeding, forced draws.
#include <gtest/gtest.h>

#include <vector>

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

// The draws are the game's own arithmetic: a seed gives these numbers on every compiler, standard
// library and machine, so a seeded run replays the same everywhere.
TEST(Random, ASeedGivesTheSameNumbersOnEveryBuild) {
  engine::Random r;
  r.seed(42);
  EXPECT_EQ(r.next(), 3270867926u);
  EXPECT_EQ(r.next(), 1795671209u);
  r.seed(42);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(r.range(0, 1000));
  EXPECT_EQ(ints, (std::vector<int>{926, 209, 435, 755, 957, 946}));
  r.seed(42);
  EXPECT_EQ(r.value(), 0.761558294f);
  EXPECT_EQ(r.range(-2.5f, 7.0f), 1.47182918f);
  EXPECT_EQ(engine::Random().next(), 1411482639u) << "an unseeded generator starts from a fixed seed";
  r.seed(7);
  int whole = r.range(-2147483647 - 1, 2147483647);
  EXPECT_EQ(whole, -874018601) << "the widest range does not overflow";
}

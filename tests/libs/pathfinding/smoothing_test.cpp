#include "pathfinding/smoothing.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "pathfinding/search.h"

namespace pathfinding_test {
namespace {

using pathfinding::find_path;
using pathfinding::route_waypoints;
using pathfinding::smooth;

TEST(Smoothing, WalkersKeepBendsAndBothEndsOfEveryJump) {
  const Graph level = walker_level();
  EXPECT_TRUE(SamePoints(smooth(level, find_path(level, 0, 8)), {{0, 0}, {4, 0}, {6, 2}, {9, 2}}));
  EXPECT_TRUE(SamePoints(smooth(level, find_path(level, 7, 2)), {{8, 2}, {6, 2}, {4, 0}, {2, 0}}));
  EXPECT_TRUE(SamePoints(smooth(level, find_path(level, 1, 2)), {{1, 0}, {2, 0}}));
  EXPECT_TRUE(SamePoints(smooth(level, find_path(level, 3, 3)), {{3, 0}}));
  EXPECT_TRUE(smooth(level, {}).empty());

  // A floor that runs flat, then up an even slope, then flat again.
  const Graph slope = points({{0, 0}, {1, 0}, {2, 0.5f}, {3, 1}, {4, 1}, {5, 1}},
                             {walk(0, 1), walk(1, 2), walk(2, 3), walk(3, 4), walk(4, 5)});
  EXPECT_TRUE(SamePoints(smooth(slope, find_path(slope, 0, 5)), {{0, 0}, {1, 0}, {3, 1}, {5, 1}}));
  // Walking links are not straightened across a flight, even in line with it.
  const Graph mixed = points({{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                             {walk(0, 1), {1, 2, LinkKind::Fly}, walk(2, 3)});
  EXPECT_TRUE(SamePoints(smooth(mixed, find_path(mixed, 0, 3)), {{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

TEST(Smoothing, FlightsInAGridKeepOnlyTheCornersTheyCannotSeePast) {
  //   . . . . .
  //   . # # # .
  //   # . . . .
  const Graph g = grid({".....", ".###.", "#...."});
  struct Flight {
    const char* what;
    Vec3 from, to;
    std::vector<Vec3> want;
  };
  const Flight cases[] = {
      {"straight along a row, to the goal itself", {0.5f, 2.5f}, {4.2f, 2.6f}, {{4.2f, 2.6f}}},
      // The corner below the wall's left end is solid: round its right end, seen corner to corner.
      {"round the wall", {2.5f, 0.5f}, {0.5f, 2.5f}, {{4.5f, 0.5f}, {4.5f, 2.5f}, {0.5f, 2.5f}}},
      {"a start inside the wall keeps its nearest node", {1.4f, 1.5f}, {0.5f, 2.5f}, {{0.5f, 1.5f}, {0.5f, 2.5f}}},
      {"a goal inside the wall ends at its nearest node", {0.5f, 2.5f}, {2.4f, 1.6f}, {{2.5f, 2.5f}}},
  };
  for (const Flight& c : cases) {
    const std::vector<NodeId> path = find_path(g, g.nearest(c.from), g.nearest(c.to));
    ASSERT_FALSE(path.empty()) << c.what;
    EXPECT_TRUE(SamePoints(route_waypoints(g, c.from, c.to, path), c.want)) << c.what;
    // Every leg of the smoothed flight is clear, from the start on.
    const std::vector<Vec3> w = route_waypoints(g, c.from, c.to, path);
    for (std::size_t i = 0; i + 1 < w.size(); ++i) EXPECT_TRUE(g.line_of_sight(w[i], w[i + 1])) << c.what << " leg " << i;
  }
}

}  // namespace
}  // namespace pathfinding_test

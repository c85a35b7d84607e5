#include "pathfinding/search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <random>

#include "fixtures.h"

namespace pathfinding_test {
namespace {

using pathfinding::find_path;
using pathfinding::Search;

float path_cost(const Graph& g, const std::vector<NodeId>& path) {
  float total = 0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    float best = std::numeric_limits<float>::infinity();
    for (const auto& l : g.links(path[i]))
      if (l.to == path[i + 1] && !l.blocked) best = std::min(best, l.cost);
    total += best;
  }
  return total;
}

// Plain Dijkstra, to hold the search's costs against.
float cheapest(const Graph& g, NodeId from, NodeId to) {
  std::vector<float> d(g.node_count(), std::numeric_limits<float>::infinity());
  using Item = std::pair<float, NodeId>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  d[from] = 0;
  open.push({0, from});
  while (!open.empty()) {
    auto [c, a] = open.top();
    open.pop();
    if (c > d[a]) continue;
    for (const auto& l : g.links(a)) {
      if (l.blocked || g.node_blocked(l.to) || c + l.cost >= d[l.to]) continue;
      d[l.to] = c + l.cost;
      open.push({d[l.to], l.to});
    }
  }
  return d[to];
}

struct Case {
  const char* name;
  std::function<Graph()> graph;
  NodeId from, to;
  std::vector<NodeId> path;  // empty: no route
};

class Routes : public ::testing::TestWithParam<Case> {};

TEST_P(Routes, FindTheCheapestRouteOrNone) {
  const Case& c = GetParam();
  const Graph g = c.graph();
  const std::vector<NodeId> path = find_path(g, c.from, c.to);
  EXPECT_EQ(path, c.path);
  if (!path.empty()) {
    EXPECT_NEAR(path_cost(g, path), cheapest(g, c.from, c.to), 1e-4f);
  }
}

// A wall down the middle, open above; node ids count open cells row by row from the bottom left:
//   . . . .    8  9 10 11
//   . # # .    6  .  .  7
//   . # . .    3  .  4  5
//   . # . .    0  .  1  2
Graph wall_grid() { return grid({"....", ".##.", ".#..", ".#.."}); }

Graph blocked_jump() {
  Graph g = walker_level();
  g.set_link_blocked(4, 5, true, false);
  return g;
}

Graph blocked_floor_node() {
  Graph g = walker_level();
  g.set_node_blocked(2, true);
  return g;
}

// Two equal ways round a diamond: 0 (0,0), 1 (1,1), 2 (1,-1), 3 (2,0); the links to 2 come first.
Graph diamond() { return points({{0, 0}, {1, 1}, {1, -1}, {2, 0}}, {walk(0, 2), walk(2, 3), walk(0, 1), walk(1, 3)}); }

// Two rows of three cells, ids 0 1 2 below and 3 4 5 above, with the way along the bottom blocked
// between 1 and 2 (one way only: 2 to 1 stays open).
Graph grid_with_blocked_step() {
  Graph g = grid({"...", "..."});
  g.set_link_blocked(1, 2, true, false);
  return g;
}

// Two floors and nothing between them.
Graph islands() { return points({{0, 0}, {1, 0}, {5, 0}, {6, 0}}, {walk(0, 1), walk(2, 3)}); }

// The straight way 0-1-2 costs 2; a booster link 0->3->2 is longer but costs only 1, so the search
// may not trust plain distance as its estimate.
Graph booster() {
  return points({{0, 0}, {1, 0}, {2, 0}, {1, 3}},
                {walk(0, 1), walk(1, 2), one_way(0, 3, LinkKind::Jump, 0.5f), one_way(3, 2, LinkKind::Drop, 0.5f)});
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, Routes,
    ::testing::Values(
        Case{"WalkerJumpsUp", walker_level, 0, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        Case{"WalkerDropsDown", walker_level, 8, 1, {8, 7, 6, 5, 4, 3, 2, 1}},
        Case{"StartIsGoal", walker_level, 3, 3, {3}},
        Case{"NoLinkBetweenIslands", islands, 0, 3, {}},
        Case{"BlockedJumpLeavesNoWayUp", blocked_jump, 0, 8, {}},
        Case{"BlockedJumpStillDropsDown", blocked_jump, 8, 0, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
        Case{"BlockedNodeCutsTheFloor", blocked_floor_node, 0, 4, {}},
        Case{"BlockedGoal", blocked_floor_node, 0, 2, {}},
        Case{"BlockedGridStepGoesOver", grid_with_blocked_step, 1, 2, {1, 5, 2}},
        Case{"BlockedGridStepOneWayOnly", grid_with_blocked_step, 2, 1, {2, 1}},
        Case{"TieGoesToTheLowerNode", diamond, 0, 3, {0, 1, 3}},
        Case{"CheapLinkBeatsShortOne", booster, 0, 2, {0, 3, 2}},
        // Up the left column, over the wall and down, never cutting a corner of it.
        Case{"FlyerGoesRoundTheWall", wall_grid, 0, 1, {0, 3, 6, 8, 9, 10, 11, 7, 5, 1}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Search, MatchesDijkstraOnRandomGraphs) {
  // Seeded graphs with links of every kind, some dearer and some cheaper than their length.
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<Vec3> nodes;
    for (int i = 0; i < 40; ++i) nodes.push_back({float(rng() % 200) / 10, float(rng() % 60) / 10, 0});
    std::vector<LinkDesc> links;
    for (int i = 0; i < 120; ++i) {
      const NodeId a = rng() % 40, b = rng() % 40;
      if (a == b) continue;
      const float length = pathfinding::distance(nodes[a], nodes[b]);
      const float factor = float(rng() % 30 + 5) / 10;  // 0.5 to 3.4 times the length
      links.push_back({a, b, LinkKind(rng() % 4), length * factor, rng() % 2 == 0});
    }
    const Graph g = points(nodes, links);
    for (int q = 0; q < 10; ++q) {
      const NodeId from = rng() % 40, to = rng() % 40;
      const std::vector<NodeId> path = find_path(g, from, to);
      const float best = cheapest(g, from, to);
      if (std::isinf(best)) {
        EXPECT_TRUE(path.empty()) << "round " << round << ": " << from << " -> " << to;
        continue;
      }
      ASSERT_FALSE(path.empty()) << "round " << round << ": " << from << " -> " << to;
      EXPECT_EQ(path.front(), from);
      EXPECT_EQ(path.back(), to);
      EXPECT_NEAR(path_cost(g, path), best, 1e-3f * (1 + best)) << "round " << round;
    }
  }
}

TEST(Search, SlicedSearchGivesTheSameRoute) {
  const Graph g = grid({"..........", ".########.", "........#.", "#######.##", ".........."});
  Search whole(g);
  whole.start(0, g.nearest({9.5f, 4.5f}));
  ASSERT_EQ(whole.run_to_end(), Search::Status::Found);

  Search sliced(g);
  sliced.start(0, g.nearest({9.5f, 4.5f}));
  std::size_t slices = 0;
  while (sliced.run(1) == Search::Status::Running) {
    ++slices;
    EXPECT_EQ(sliced.expanded(), slices);
  }
  EXPECT_EQ(sliced.path(), whole.path());
  EXPECT_EQ(sliced.expanded(), whole.expanded());
  EXPECT_GT(slices, 10u);

  // The same search object serves the next request from scratch.
  sliced.start(0, 0);
  EXPECT_EQ(sliced.run(1), Search::Status::Found);
  EXPECT_EQ(sliced.path(), std::vector<NodeId>{0});
}

TEST(Search, EndsOffTheGraphHaveNoRoute) {
  const Graph g = walker_level();
  for (auto [from, to] : {std::pair<NodeId, NodeId>{pathfinding::kNoNode, 0}, {0, pathfinding::kNoNode}, {0, 99}}) {
    Search s(g);
    s.start(from, to);
    EXPECT_EQ(s.status(), Search::Status::NoRoute);
  }
  const Graph empty;
  EXPECT_TRUE(find_path(empty, 0, 0).empty());
}

}  // namespace
}  // namespace pathfinding_test

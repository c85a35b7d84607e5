/*
 * Checks graph construction, spatial queries and link blocking. Malformed descriptions go to
 * build_graph or build_grid, which must return no graph and write one exact message through the
 * error pointer. Well-formed ones become small graphs whose node order, links, line of sight and
 * nearest-node answers are compared with hand-worked tables or a brute-force scan. Node ids are
 * indices, so many expectations depend on the order in which nodes are created.
 */
#include "pathfinding/graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixtures.h"

namespace pathfinding_test {
namespace {

using pathfinding::build_graph;
using pathfinding::build_grid;
using pathfinding::GridDesc;
using pathfinding::kNoNode;
using pathfinding::PointGraphDesc;

// One refused description. The name becomes part of the generated test's name, so it must be
// unique and hold only letters and digits; the message is compared whole, not searched for.
struct BadGraph {
  const char* name;
  PointGraphDesc desc;
  const char* message;
};

class BadGraphs : public ::testing::TestWithParam<BadGraph> {};

TEST_P(BadGraphs, AreRefusedWithTheFaultNamed) {
  std::string error;
  EXPECT_FALSE(build_graph(GetParam().desc, &error).has_value());
  EXPECT_EQ(error, GetParam().message);
}

// NaN fails every ordered comparison, so a check such as cost < 0 would let it through.
const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Each entry holds a single fault, so the expected message doesn't depend on which check runs
// first. The braces fill nodes, links and snap distance in that order.
INSTANTIATE_TEST_SUITE_P(
    Content, BadGraphs,
    ::testing::Values(
        BadGraph{"MissingNode", {{{{0, 0}}, {{1, 0}}}, {walk(0, 1), walk(1, 2)}}, "links[1]: node 2 does not exist (2 nodes)"},
        BadGraph{"SelfLink", {{{{0, 0}}, {{1, 0}}}, {walk(1, 1)}}, "links[0]: joins node 1 to itself"},
        BadGraph{"NanCost", {{{{0, 0}}, {{1, 0}}}, {{0, 1, LinkKind::Walk, kNan}}}, "links[0]: cost is not a finite number"},
        BadGraph{"InfiniteCost", {{{{0, 0}}, {{1, 0}}}, {{0, 1, LinkKind::Jump, kInf}}},
                 "links[0]: cost is not a finite number"},
        BadGraph{"UnknownKind", {{{{0, 0}}, {{1, 0}}}, {{0, 1, LinkKind(9)}}}, "links[0]: unknown kind"},
        BadGraph{"NanPosition", {{{{0, 0}}, {{kNan, 0}}}, {}}, "nodes[1]: position (nan, 0, 0) is not a finite point"},
        BadGraph{"NegativeSnap", {{{{0, 0}}}, {}, -1}, "snap_distance: must be 0 or more"}),
    [](const ::testing::TestParamInfo<BadGraph>& info) { return std::string(info.param.name); });

TEST(Grid, BadGridsAreRefusedWithTheFaultNamed) {
  struct Bad {
    GridDesc desc;
    const char* message;
  };
  // Indices in the messages count strings as listed: rows[1][1] is the second character of the
  // second string.
  const Bad cases[] = {
      {{{}, 1, {}}, "rows: the grid has no cells"},
      {{{}, 0, {".."}}, "cell: must be a size above 0"},
      {{{}, kNan, {".."}}, "cell: must be a size above 0"},
      {{{kNan, 0, 0}, 1, {".."}}, "origin: not a finite point"},
      {{{}, 1, {"..", "."}}, "rows[1]: 1 cells, rows[0] has 2"},
      {{{}, 1, {"..", ".x"}}, "rows[1][1]: 'x' is neither '.' (open) nor '#' (solid)"},
  };
  for (const Bad& c : cases) {
    std::string error;
    EXPECT_FALSE(build_grid(c.desc, &error).has_value()) << c.message;
    EXPECT_EQ(error, c.message);
  }
}

TEST(Grid, OpenCellsAreNodesAtTheirCentresLinkedWithoutCuttingCorners) {
  // Origin (10, -2), cells of 0.5: open cells (0,0), (1,0), (0,1), and (2,1) only touching (1,0) by
  // a corner beside the solid (1,1) and (2,0).
  const Graph g = grid({".#.", "..#"}, 0.5f, {10, -2, 0});
  // Stops here on a wrong count, since the lines below index nodes 0 to 3. Ids run along the
  // bottom row first, although the strings list the top row first.
  ASSERT_EQ(g.node_count(), 4u);
  EXPECT_TRUE(Near(g.position(0), {10.25f, -1.75f}));
  EXPECT_TRUE(Near(g.position(1), {10.75f, -1.75f}));
  EXPECT_TRUE(Near(g.position(2), {10.25f, -1.25f}));
  // Cell (2,1) is centred at 10 + 2.5 * 0.5 = 11.25 and -2 + 1.5 * 0.5 = -1.25.
  EXPECT_TRUE(Near(g.position(3), {11.25f, -1.25f}));
  auto targets = [&](NodeId n) {
    std::vector<NodeId> t;
    for (const auto& l : g.links(n)) t.push_back(l.to);
    return t;
  };
  EXPECT_EQ(targets(0), (std::vector<NodeId>{1, 2}));
  EXPECT_EQ(targets(1), (std::vector<NodeId>{0}));  // not NW to 2 past solid (1,1), nor NE to 3
  EXPECT_TRUE(targets(3).empty());
  EXPECT_FALSE(g.may_connect(0, 3));
  // Nodes 1 and 2 share no link but both link to 0, so this asks about reachability, not
  // adjacency.
  EXPECT_TRUE(g.may_connect(1, 2));
  EXPECT_TRUE(g.has_cells());
}

TEST(Grid, LineOfSight) {
  //   . . . .
  //   . . # .
  //   . . . .
  const Graph g = grid({"....", "..#.", "...."});
  struct Sight {
    Vec3 a, b;
    bool clear;
  };
  // The solid cell spans x 2 to 3 and y 1 to 2. The second sight line reaches x = 2 at y = 1.5,
  // inside its left edge; the border case stops at 1.9, just before that edge begins.
  const Sight cases[] = {
      {{0.5f, 0.5f}, {3.5f, 0.5f}, true},    // along the bottom row
      {{0.5f, 0.5f}, {3.5f, 2.5f}, false},   // through the solid cell
      {{0.5f, 1.5f}, {3.5f, 1.5f}, false},
      {{0.5f, 0.5f}, {0.5f, 2.5f}, true},
      {{1.5f, 0.5f}, {3.5f, 2.5f}, false},   // through the solid cell's corners exactly
      {{1.5f, 2.5f}, {2.5f, 1.5f}, false},   // brushing past a corner is through it
      {{0.5f, 1.0f}, {1.9f, 1.0f}, true},    // along a border with open cells on both sides
      {{0.5f, 2.0f}, {3.5f, 2.0f}, false},   // along a border of the solid cell
      {{2.5f, 2.5f}, {2.5f, 2.5f}, true},
      {{-1, 0.5f}, {1, 0.5f}, false},       // outside the grid counts as solid
  };
  for (const Sight& c : cases) {
    EXPECT_EQ(g.line_of_sight(c.a, c.b), c.clear) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
    // Sight must be symmetric, including where a line runs exactly through corners or along
    // borders.
    EXPECT_EQ(g.line_of_sight(c.b, c.a), c.clear) << "backwards";
  }
  EXPECT_FALSE(walker_level().line_of_sight({0, 0}, {1, 0})) << "a graph without cells sees nothing";
}

TEST(Graph, NearestOpenNodeWithinTheSnapDistance) {
  PointGraphDesc d;
  // Node 5 is blocked from the start; nodes 2 and 3 share a position to force a tie.
  d.nodes = {{{0, 0}}, {{2, 0}}, {{4, 0}}, {{4, 0}}, {{10, 5}}, {{-30, 40}, true}};
  d.snap_distance = 5;
  Graph g = *build_graph(d);
  struct Snap {
    Vec3 p;
    NodeId want;
  };
  const Snap cases[] = {
      {{0.2f, 0.1f}, 0},   {{1, 0}, 0},            // halfway between 0 and 1: the lower index
      {{4.2f, 0}, 2},      {{9, 4}, 4},            // two nodes on the same spot: the lower index
      {{-3, 0}, 0},        {{2, 0, 3}, 1},         // depth counts
      {{-30, 40}, kNoNode},                        // only a blocked node near, the rest too far
      {{100, 0}, kNoNode}, {{kNan, 0}, kNoNode},
  };
  for (const Snap& c : cases) EXPECT_EQ(g.nearest(c.p), c.want) << c.p.x << "," << c.p.y << "," << c.p.z;
  // Blocking after the build must affect lookups at once: node 3, on the same spot, takes over.
  g.set_node_blocked(2, true);
  EXPECT_EQ(g.nearest({4.2f, 0}), 3u);
  EXPECT_EQ(Graph{}.nearest({0, 0}), kNoNode);
}

TEST(Graph, NearestMatchesAFullScan) {
  const Graph g = grid({"..........#.........", ".....###............", "..#......#####...#..", ".........#.........."},
                       0.5f, {-3, 1, 0});
  // The grid covers x -3 to 7 and y 1 to 3, so samples run about 2 past every side. The scan has
  // no snap limit, so the grid's must reach them: (-5, -1) is about 3.2 from node 0.
  for (float x = -5; x < 9; x += 0.37f) {
    for (float y = -1; y < 5; y += 0.41f) {
      NodeId best = kNoNode;
      float best_d = kInf;
      for (NodeId n = 0; n < g.node_count(); ++n) {
        const float d = pathfinding::distance({x, y}, g.position(n));
        // The strict comparison keeps the lowest index on a tie, the same rule nearest follows.
        if (d < best_d) best_d = d, best = n;
      }
      EXPECT_EQ(g.nearest({x, y}), best) << x << "," << y;
    }
  }
}

TEST(Graph, BlockingLinks) {
  Graph g = walker_level();
  // The result counts links whose state changed, and both directions are covered by default, hence
  // 2.
  EXPECT_EQ(g.set_link_blocked(1, 2, true), 2);
  EXPECT_EQ(g.set_link_blocked(1, 2, true), 0) << "already blocked";
  EXPECT_EQ(g.set_link_blocked(4, 5, true), 2) << "the jump and the drop back";
  EXPECT_EQ(g.set_link_blocked(0, 8, true), 0) << "no such link";
  EXPECT_EQ(g.set_link_blocked(99, 0, true), 0);
  // The last argument limits the change to the link from 1 to 2, so the count is 1 and the link
  // back stays blocked.
  EXPECT_EQ(g.set_link_blocked(1, 2, false, false), 1);
  for (const auto& l : g.links(2)) {
    if (l.to == 1) {
      EXPECT_TRUE(l.blocked) << "only the one way was opened";
    }
  }
}

}  // namespace
}  // namespace pathfinding_test

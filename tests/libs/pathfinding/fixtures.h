/*
 * Builds small graphs from short descriptions and compares points within a tolerance. The points
 * and grid helpers fill a description, run the library's builder and pass its result through must,
 * which turns a failed build into a test failure. Node ids are positions in the node list, so
 * links depend on the order in which nodes are added.
 */
#pragma once

// Small hand-made levels shared by the path-finding tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pathfinding/graph.h"

namespace pathfinding_test {

using pathfinding::Graph;
using pathfinding::LinkDesc;
using pathfinding::LinkKind;
using pathfinding::NodeId;
using pathfinding::Vec3;

// The failure is not fatal: the caller goes on with an empty graph. The error is taken by
// reference, so its text is read after the builder has filled it.
inline Graph must(std::optional<Graph> g, const std::string& error) {
  EXPECT_TRUE(g.has_value()) << error;
  return g ? std::move(*g) : Graph{};
}

inline Graph points(std::vector<Vec3> nodes, std::vector<LinkDesc> links) {
  pathfinding::PointGraphDesc d;
  for (Vec3 p : nodes) d.nodes.push_back({p});
  d.links = std::move(links);
  std::string error;
  return must(pathfinding::build_graph(d, &error), error);
}

inline Graph grid(std::vector<std::string> rows_top_down, float cell = 1, Vec3 origin = {}) {
  pathfinding::GridDesc d;
  d.origin = origin;
  d.cell = cell;
  // The rows are written as they look, top first, but stored bottom first, so {"top", "low"}
  // becomes {"low", "top"}.
  d.rows.assign(rows_top_down.rbegin(), rows_top_down.rend());
  std::string error;
  return must(pathfinding::build_grid(d, &error), error);
}

inline LinkDesc walk(NodeId a, NodeId b) { return {a, b, LinkKind::Walk}; }
inline LinkDesc one_way(NodeId a, NodeId b, LinkKind kind, float cost = -1) { return {a, b, kind, cost, false}; }

// A side view: a floor at y 0 with nodes 0..4 at x 0..4, a ledge at y 2 with nodes 5..8 at x 6..9.
// A walker jumps up from 4 to 5 and drops back from 5 to 4; there is no other way between them.
inline Graph walker_level() {
  std::vector<Vec3> nodes;
  for (int x = 0; x <= 4; ++x) nodes.push_back({float(x), 0});
  // The ledge starts at x 6 but at id 5, because x 5 has no node.
  for (int x = 6; x <= 9; ++x) nodes.push_back({float(x), 2});
  return points(nodes, {walk(0, 1), walk(1, 2), walk(2, 3), walk(3, 4), one_way(4, 5, LinkKind::Jump, 4),
                        one_way(5, 4, LinkKind::Drop), walk(5, 6), walk(6, 7), walk(7, 8)});
}

inline ::testing::AssertionResult Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  if (pathfinding::distance(a, b) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                       << ", " << b.y << ", " << b.z << ")";
}

inline ::testing::AssertionResult SamePoints(const std::vector<Vec3>& got, const std::vector<Vec3>& want) {
  auto text = [](const std::vector<Vec3>& v) {
    std::string s;
    for (Vec3 p : v) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return s;
  };
  bool same = got.size() == want.size();
  // The size check comes first and ends the loop early, so want[i] is never read past its end.
  for (std::size_t i = 0; same && i < got.size(); ++i) same = pathfinding::distance(got[i], want[i]) <= 1e-4f;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << text(got) << "want " << text(want);
}

}  // namespace pathfinding_test

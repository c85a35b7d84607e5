#include "pathfinding/smoothing.h"

#include <algorithm>
#include <cmath>

namespace pathfinding {

namespace {

// How far a node may stand off the straight line of a walk before it counts as a bend, world units.
constexpr float kBendTolerance = 0.02f;

float distance_to_segment(Vec3 p, Vec3 a, Vec3 b) {
  const float abx = b.x - a.x, aby = b.y - a.y, abz = b.z - a.z;
  const float len2 = abx * abx + aby * aby + abz * abz;
  float t = 0;
  if (len2 > 0) t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby + (p.z - a.z) * abz) / len2, 0.0f, 1.0f);
  return distance(p, {a.x + abx * t, a.y + aby * t, a.z + abz * t});
}

// Points with the kind of the link that leaves each one (the last kind is unused).
struct Stretch {
  std::vector<Vec3> points;
  std::vector<LinkKind> kinds;
};

// Whether the agent may go straight from point a to point b, skipping those between.
bool straight(const Graph& graph, const Stretch& s, std::size_t a, std::size_t b) {
  const LinkKind kind = s.kinds[a];
  if (kind == LinkKind::Jump || kind == LinkKind::Drop) return false;
  for (std::size_t i = a + 1; i < b; ++i) {
    if (s.kinds[i] != kind) return false;
  }
  if (kind == LinkKind::Fly && graph.has_cells()) return graph.line_of_sight(s.points[a], s.points[b]);
  for (std::size_t i = a + 1; i < b; ++i) {
    if (distance_to_segment(s.points[i], s.points[a], s.points[b]) > kBendTolerance) return false;
  }
  return true;
}

// Greedy string pulling: from each kept point, go as far along as a straight line allows.
std::vector<Vec3> pull(const Graph& graph, const Stretch& s) {
  std::vector<Vec3> out;
  const std::size_t n = s.points.size();
  if (n == 0) return out;
  out.push_back(s.points[0]);
  std::size_t anchor = 0, reach = 1;
  while (reach + 1 < n) {
    if (straight(graph, s, anchor, reach + 1)) {
      ++reach;
    } else {
      out.push_back(s.points[reach]);
      anchor = reach;
      reach = anchor + 1;
    }
  }
  if (n > 1) out.push_back(s.points[n - 1]);
  return out;
}

// A grid route runs in straight lines between its turns; its points along those lines need no
// sight tests of their own, and leaving them out spares most of the tests of the string pulling.
Stretch without_straight_runs(const Stretch& s) {
  Stretch out;
  const std::size_t n = s.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && i + 1 < n && s.kinds[i - 1] == LinkKind::Fly && s.kinds[i] == LinkKind::Fly) {
      const Vec3 a = s.points[i - 1], b = s.points[i], c = s.points[i + 1];
      const float ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
      const float cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
      if (std::fabs(cross) <= 1e-6f * (ux * ux + uy * uy + vx * vx + vy * vy) && dot > 0 && a.z == b.z &&
          b.z == c.z) {
        continue;
      }
    }
    out.points.push_back(s.points[i]);
    out.kinds.push_back(s.kinds[i]);
  }
  return out;
}

LinkKind kind_between(const Graph& graph, NodeId a, NodeId b) {
  // The cheapest open link joins them in a route; parallel links of other kinds do not matter.
  const Link* best = nullptr;
  for (const Link& l : graph.links(a)) {
    if (l.to == b && !l.blocked && (!best || l.cost < best->cost)) best = &l;
  }
  return best ? best->kind : LinkKind::Jump;
}

Stretch stretch_of(const Graph& graph, std::span<const NodeId> path) {
  Stretch s;
  s.points.reserve(path.size() + 2);
  s.kinds.reserve(path.size() + 2);
  for (std::size_t i = 0; i < path.size(); ++i) {
    s.points.push_back(graph.position(path[i]));
    s.kinds.push_back(i + 1 < path.size() ? kind_between(graph, path[i], path[i + 1]) : LinkKind::Walk);
  }
  return s;
}

}  // namespace

std::vector<Vec3> smooth(const Graph& graph, std::span<const NodeId> path) {
  return pull(graph, stretch_of(graph, path));
}

std::vector<Vec3> route_waypoints(const Graph& graph, Vec3 from, Vec3 to, std::span<const NodeId> path) {
  if (path.empty()) return {};
  if (!graph.has_cells()) return smooth(graph, path);
  Stretch s = stretch_of(graph, path);
  // The agent stands at `from`: the flight starts there and that point is not a way-point itself.
  s.points.insert(s.points.begin(), from);
  s.kinds.insert(s.kinds.begin(), LinkKind::Fly);
  s.kinds.back() = LinkKind::Fly;
  if (distance(s.points.back(), to) > 1e-6f && graph.line_of_sight(s.points.back(), to)) {
    s.points.push_back(to);
    s.kinds.push_back(LinkKind::Fly);
  }
  std::vector<Vec3> out = pull(graph, without_straight_runs(s));
  out.erase(out.begin());
  return out;
}

}  // namespace pathfinding

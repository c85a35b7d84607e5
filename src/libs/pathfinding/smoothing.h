#pragma once

// Turns a route's nodes into way-points an agent can follow. Runs of walking links along a floor keep
// only their ends and their bends; in a grid, a flight keeps only the corners it cannot see past. A
// jump or a drop always keeps both its ends, so a walker is never sent through the air in a straight
// line where it has to leap.

#include <span>
#include <vector>

#include "pathfinding/graph.h"

namespace pathfinding {

// The way-points along `path` (nodes joined by links, as a search returns them), first and last node
// always kept.
std::vector<Vec3> smooth(const Graph& graph, std::span<const NodeId> path);

// The way-points of a route from the point `from` to the point `to` along `path`, which runs from the
// node nearest `from` to the node nearest `to`. In a grid the route ends at `to` itself when the last
// node sees it, and skips the first nodes that `from` sees past; elsewhere it is smooth(path).
std::vector<Vec3> route_waypoints(const Graph& graph, Vec3 from, Vec3 to, std::span<const NodeId> path);

}  // namespace pathfinding

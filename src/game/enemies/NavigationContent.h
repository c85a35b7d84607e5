// A navigation graph as a level's content gives it, read into the path-finding library's graph when
// the field is set, so a fault in it is reported with the file, object and field it came from.
//
// The walkers' graph, points along the floors with their links (positions in world units):
//   {"nodes": [[x, y], ...],
//    "links": [{"from": 0, "to": 1, "kind": "Walk" | "Jump" | "Drop", "two_way": true, "cost": c}, ...],
//    "snap": 4}                     farthest a start or goal may lie from a node
// ("kind" defaults to "Walk", "two_way" to true, "cost" to the link's length.)
// The flyers' grid over the open air:
//   {"origin": [x, y],              lower left corner of the bottom row's first cell
//    "cell": 1,                     cell size
//    "rows": ["....##..", ...],     bottom row first; '.' open air, '#' solid
//    "snap": 3}
#pragma once

#include <memory>

#include "engine/codec.h"
#include "pathfinding/graph.h"

enum class NavigationKind { Walk, Fly };

struct NavigationContent {
  engine::Json source;                              // as content wrote it; null for no graph
  std::shared_ptr<const pathfinding::Graph> graph;  // read from `source`; null for no graph

  explicit operator bool() const { return graph != nullptr; }
};

// The two fields of a level's navigation: the walkers' graph and the flyers' grid.
struct WalkNavigation : NavigationContent {};
struct FlyNavigation : NavigationContent {};

// Reads `j` as a graph of `kind`; null gives no graph. Throws engine::ContentError naming the member
// at fault ("links[3].to: ...").
NavigationContent ReadNavigation(const engine::Json& j, NavigationKind kind);

namespace engine {
template <>
struct Codec<WalkNavigation> {
  static Json to_json(const WalkNavigation& c) { return c.source; }
  static WalkNavigation from_json(const Json& j, const RefContext&) {
    return {ReadNavigation(j, NavigationKind::Walk)};
  }
};
template <>
struct Codec<FlyNavigation> {
  static Json to_json(const FlyNavigation& c) { return c.source; }
  static FlyNavigation from_json(const Json& j, const RefContext&) { return {ReadNavigation(j, NavigationKind::Fly)}; }
};
}  // namespace engine

#pragma once

// Navigation graphs for side-view levels: points joined by links. Walkers use a graph of points along
// the floors, with one-way jump and drop links between platforms; flyers use a grid of open air cells,
// which also answers line-of-sight questions for smoothing. Both end up as the same Graph, so the search
// does not care which kind it runs on. Positions are world units; a graph never changes shape after
// it is built, only which links and nodes are blocked.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pathfinding {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

float distance(Vec3 a, Vec3 b);

using NodeId = std::uint32_t;
inline constexpr NodeId kNoNode = std::numeric_limits<NodeId>::max();

// How an agent gets along a link. Walk and Fly stretches may be straightened by smoothing; a jump or a
// drop is always kept whole, with both its ends as way-points.
enum class LinkKind : std::uint8_t { Walk, Jump, Drop, Fly };

// One point of a graph as content gives it.
struct NodeDesc {
  Vec3 position;
  bool blocked = false;  // left out of searches and snapping until unblocked
};

// One link as content gives it: from node index `from` to `to`, both ways if `two_way`.
struct LinkDesc {
  NodeId from = 0;
  NodeId to = 0;
  LinkKind kind = LinkKind::Walk;
  float cost = -1;  // negative: the link's length
  bool two_way = true;
  bool blocked = false;
};

// A graph of points with links.
struct PointGraphDesc {
  std::vector<NodeDesc> nodes;
  std::vector<LinkDesc> links;
  // Start and goal points farther than this from every open node get no route.
  float snap_distance = std::numeric_limits<float>::infinity();
};

// A grid of square cells in the x-y plane. rows[0] is the bottom row, starting at `origin` (the lower
// left corner of its first cell); each character is one cell along +x: '.' open air, '#' solid.
// Open cells become nodes at their centres, linked to their eight neighbours; a diagonal link needs
// both cells beside it open, so routes never cut a solid corner. The grid's Fly links cost their
// length. Solids should already be grown by the flyers' size, since routes run through cell centres.
struct GridDesc {
  Vec3 origin;
  float cell = 1;
  std::vector<std::string> rows;
  float snap_distance = std::numeric_limits<float>::infinity();
};

struct Link {
  NodeId to;
  float cost;
  LinkKind kind;
  bool blocked;
};

class Graph {
 public:
  // An empty graph: every search on it fails.
  Graph() = default;

  std::size_t node_count() const { return positions_.size(); }
  Vec3 position(NodeId n) const { return positions_[n]; }
  bool node_blocked(NodeId n) const { return node_blocked_[n] != 0; }
  // The links leaving `n`, in the order content gave them (for a grid: E, NE, N, NW, W, SW, S, SE).
  std::span<const Link> links(NodeId n) const {
    return {links_.data() + first_link_[n], links_.data() + first_link_[n + 1]};
  }

  // Blocks or opens the link from `from` to `to` (and its way back if `both_ways`); returns how many
  // links changed. Searches already under way may still use the old state.
  int set_link_blocked(NodeId from, NodeId to, bool blocked, bool both_ways = true);
  void set_node_blocked(NodeId n, bool blocked);

  // The open node nearest to `p` (distance in 3D, ties to the lowest index) within the snap distance,
  // or kNoNode.
  NodeId nearest(Vec3 p) const;

  // False if `a` and `b` cannot reach each other whatever is blocked: they lie in parts of the graph
  // that no link joins.
  bool may_connect(NodeId a, NodeId b) const { return component_[a] == component_[b]; }

  // A lower bound on the cost of going from `a` to `b`, so the search's estimate never overshoots:
  // their distance times the smallest cost per unit of length of any link; in a grid, where routes
  // only run straight or diagonally, the length of such a route without obstacles instead.
  float estimate(Vec3 a, Vec3 b) const {
    if (!cells_.empty()) {
      const float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
      return (dx > dy ? dx + kDiagonalExtra * dy : dy + kDiagonalExtra * dx) * cost_per_length_;
    }
    return distance(a, b) * cost_per_length_;
  }

  // True for grids: line_of_sight then tells whether a straight flight is clear.
  bool has_cells() const { return !cells_.empty(); }
  // Grids keep their links in a compact form as well, which the search walks instead of links():
  // the open directions from `n` as bits (bit d for E, NE, N, NW, W, SW, S, SE), the node one step in
  // direction d, and the cost of a step in direction d.
  std::uint8_t grid_ways(NodeId n) const { return ways_[n]; }
  NodeId grid_step(NodeId n, int d) const { return cells_[node_cell_[n] + way_offset_[d]]; }
  float grid_cost(int d) const { return way_cost_[d]; }

  // For a grid: whether the segment from `a` to `b` stays in open cells (a segment along a cell
  // border needs the cells on both sides open). Always false for a graph without cells.
  bool line_of_sight(Vec3 a, Vec3 b) const;

 private:
  friend std::optional<Graph> build_graph(const PointGraphDesc& desc, std::string* error);
  friend std::optional<Graph> build_grid(const GridDesc& desc, std::string* error);

  static constexpr float kDiagonalExtra = 0.41421356f;  // sqrt(2) - 1

  void finish(float snap_distance);
  bool cell_open(int cx, int cy) const;

  std::vector<Vec3> positions_;
  std::vector<std::uint8_t> node_blocked_;
  std::vector<std::uint32_t> first_link_{0};  // links of node n: [first_link_[n], first_link_[n + 1])
  std::vector<Link> links_;
  std::vector<std::uint32_t> component_;
  float cost_per_length_ = 1;
  float snap_distance_ = std::numeric_limits<float>::infinity();

  // Buckets of nodes for snapping: a square grid over the nodes' x-y bounds.
  float bucket_size_ = 1;
  float bucket_x0_ = 0, bucket_y0_ = 0;
  int bucket_w_ = 0, bucket_h_ = 0;
  std::vector<std::uint32_t> bucket_first_;
  std::vector<NodeId> bucket_nodes_;

  // Grids only: cell -> node (kNoNode for solid cells), row by row from the bottom.
  Vec3 cell_origin_;
  float cell_size_ = 1;
  int cells_w_ = 0, cells_h_ = 0;
  std::vector<NodeId> cells_;
  std::vector<std::uint32_t> node_cell_;
  std::vector<std::uint8_t> grid_links_;  // directions linked when built
  std::vector<std::uint8_t> ways_;        // of those, the ones not blocked
  std::int64_t way_offset_[8] = {};
  float way_cost_[8] = {};
};

// Builds a graph from content; on bad input returns nothing and says what is wrong in `error`, naming
// the list and index ("links[3]: ...").
std::optional<Graph> build_graph(const PointGraphDesc& desc, std::string* error = nullptr);
std::optional<Graph> build_grid(const GridDesc& desc, std::string* error = nullptr);

}  // namespace pathfinding

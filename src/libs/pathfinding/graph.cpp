/*
 * Builds navigation graphs from point lists or text grids and answers position queries on them.
 * Both builders check their description, fill the node and link tables and end with finish, which
 * derives the components, the cost ratio and the bucket index that nearest searches. The links of
 * node a lie in links_ from first_link_[a] up to first_link_[a + 1], so the two tables must always
 * change together. Grids also keep a cell map for line_of_sight and one bit per direction for each
 * node. Blocking a node or link later changes flags only and leaves what finish computed as it
 * was.
 */
#include "pathfinding/graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace pathfinding {

namespace {

// Bigger grids than this would be a content mistake long before they were a memory problem.
constexpr std::size_t kMaxCells = std::size_t{1} << 24;

bool finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A caller that does not want the message may pass null.
void fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// Nine significant digits tell any two floats apart. Even a text like -1.23456789e-38 has 15
// characters, so three of them fit the buffer with room to spare.
std::string vec_text(Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.9g, %.9g, %.9g)", p.x, p.y, p.z);
  return buf;
}

// Disjoint sets of node numbers. The smaller root always wins a join, so the root of a set is its
// lowest node, whatever the order of the joins.
struct UnionFind {
  std::vector<std::uint32_t> parent;
  explicit UnionFind(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0u); }
  // Each step points a node at its grandparent, which shortens the chain for later calls.
  std::uint32_t find(std::uint32_t a) {
    while (parent[a] != a) a = parent[a] = parent[parent[a]];
    return a;
  }
  void join(std::uint32_t a, std::uint32_t b) {
    a = find(a);
    b = find(b);
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }
};

// Walks the cells that the segment from `a` to `b` (in cell units) passes through.
template <typename Open>
bool trace(double ax, double ay, double bx, double by, Open open) {
  // floor, unlike a plain cast, puts -0.5 into cell -1 instead of cell 0, so a start just outside
  // the grid is not taken for its first cell.
  int cx = static_cast<int>(std::floor(ax)), cy = static_cast<int>(std::floor(ay));
  const int ex = static_cast<int>(std::floor(bx)), ey = static_cast<int>(std::floor(by));
  const double dx = bx - ax, dy = by - ay;
  const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  const double inf = std::numeric_limits<double>::infinity();
  const double step_x = dx != 0 ? std::fabs(1 / dx) : inf, step_y = dy != 0 ? std::fabs(1 / dy) : inf;
  // next_x and next_y say how far along the segment, from 0 at its start to 1 at its end, the next
  // border in x or y is crossed. From x = 0.5 to 2.5, step_x is 0.5 and next_x starts at (0 + 1 -
  // 0.5) * 0.5 = 0.25. An axis without movement gets infinity, so the other one is stepped.
  double next_x = dx != 0 ? (dx > 0 ? (cx + 1 - ax) : (ax - cx)) * step_x : inf;
  double next_y = dy != 0 ? (dy > 0 ? (cy + 1 - ay) : (ay - cy)) * step_y : inf;
  if (!open(cx, cy)) return false;
  // Each step enters one neighbour across a side, so this is the exact number of moves to the last
  // cell. Fixing it up front keeps rounding in next_x and next_y from prolonging the walk.
  const int steps = std::abs(ex - cx) + std::abs(ey - cy);
  for (int i = 0; i < steps; ++i) {
    if (next_x < next_y) {
      cx += sx;
      next_x += step_x;
    } else {
      cy += sy;
      next_y += step_y;
    }
    if (!open(cx, cy)) return false;
  }
  return true;
}

}  // namespace

float distance(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Returns how many links changed state, so repeating a call gives 0. Parallel links between the
// same two nodes are all changed and counted. An unknown start node has no effect.
int Graph::set_link_blocked(NodeId from, NodeId to, bool blocked, bool both_ways) {
  int changed = 0;
  auto mark = [&](NodeId a, NodeId b) {
    if (a >= node_count()) return;
    for (std::uint32_t i = first_link_[a]; i < first_link_[a + 1]; ++i) {
      if (links_[i].to == b && links_[i].blocked != blocked) {
        links_[i].blocked = blocked;
        ++changed;
      }
    }
    // Only grids have direction bits to keep in step with the link flags.
    if (cells_.empty()) return;
    for (int d = 0; d < 8; ++d) {
      // grid_links_ keeps the directions that were linked when the grid was built, while ways_
      // loses the blocked ones. Testing the former means that unblocking cannot open a direction
      // that never had a link.
      if ((grid_links_[a] >> d & 1) == 0 || grid_step(a, d) != b) continue;
      ways_[a] = static_cast<std::uint8_t>(blocked ? ways_[a] & ~(1u << d) : ways_[a] | (1u << d));
    }
  };
  mark(from, to);
  if (both_ways) mark(to, from);
  return changed;
}

// Unknown ids are ignored. The links of the node keep their own flags, so unblocking the node does
// not reopen links that were blocked separately.
void Graph::set_node_blocked(NodeId n, bool blocked) {
  if (n < node_count()) node_blocked_[n] = blocked ? 1 : 0;
}

// Searches square rings of buckets outward from the bucket of the point. Blocked nodes are passed
// over, and kNoNode comes back if no open node lies within snap_distance_.
NodeId Graph::nearest(Vec3 p) const {
  if (positions_.empty() || !finite(p)) return kNoNode;
  const int bx = std::clamp(static_cast<int>(std::floor((p.x - bucket_x0_) / bucket_size_)), 0, bucket_w_ - 1);
  const int by = std::clamp(static_cast<int>(std::floor((p.y - bucket_y0_) / bucket_size_)), 0, bucket_h_ - 1);
  // The distance to the farthest edge of the bucket grid. With 10 x 4 buckets and a start at (3,
  // 1) it is max(3, 6, 1, 2) = 6, enough to reach every bucket.
  const int last_ring = std::max({bx, bucket_w_ - 1 - bx, by, bucket_h_ - 1 - by});
  NodeId best = kNoNode;
  float best_d = std::numeric_limits<float>::infinity();
  auto visit = [&](int x, int y) {
    const std::size_t b = static_cast<std::size_t>(y) * bucket_w_ + x;
    for (std::uint32_t i = bucket_first_[b]; i < bucket_first_[b + 1]; ++i) {
      const NodeId n = bucket_nodes_[i];
      if (node_blocked_[n]) continue;
      const float d = distance(p, positions_[n]);
      // On equal distance the lower id wins, so the answer does not depend on the order in which
      // buckets are visited.
      if (d < best_d || (d == best_d && n < best)) {
        best_d = d;
        best = n;
      }
    }
  };
  for (int r = 0; r <= last_ring; ++r) {
    // Every bucket of ring r lies at least r - 1 buckets away from the point.
    const float ring_min = static_cast<float>(r - 1) * bucket_size_;
    // The comparisons are strict because a ring at exactly best_d may still hold an equally near
    // node with a lower id.
    if (ring_min > best_d || ring_min > snap_distance_) break;
    for (int y = by - r; y <= by + r; ++y) {
      if (y < 0 || y >= bucket_h_) continue;
      // Only the top and bottom rows of a ring are walked in full. The rows between contribute
      // their two end buckets, since the inner ones belonged to earlier rings.
      if (y == by - r || y == by + r) {
        for (int x = std::max(bx - r, 0); x <= std::min(bx + r, bucket_w_ - 1); ++x) visit(x, y);
      } else {
        if (bx - r >= 0) visit(bx - r, y);
        if (r > 0 && bx + r < bucket_w_) visit(bx + r, y);
      }
    }
  }
  return best_d <= snap_distance_ ? best : kNoNode;
}

// A cell is closed if it lies outside the grid, is solid or has a blocked node. The bounds must be
// tested first, as the index below relies on them.
bool Graph::cell_open(int cx, int cy) const {
  if (cx < 0 || cy < 0 || cx >= cells_w_ || cy >= cells_h_) return false;
  const NodeId n = cells_[static_cast<std::size_t>(cy) * cells_w_ + cx];
  return n != kNoNode && !node_blocked_[n];
}

// Gives false for graphs without cells, that is, those from build_graph. Only x and y count, and
// only cells are looked at, so blocked links do not interrupt the sight.
bool Graph::line_of_sight(Vec3 a, Vec3 b) const {
  if (cells_.empty() || !finite(a) || !finite(b)) return false;
  const double ax = (a.x - cell_origin_.x) / cell_size_, ay = (a.y - cell_origin_.y) / cell_size_;
  const double bx = (b.x - cell_origin_.x) / cell_size_, by = (b.y - cell_origin_.y) / cell_size_;
  auto open = [this](int x, int y) { return cell_open(x, y); };
  // Two traces a hair either side of the segment: one that runs along a cell border or through a
  // corner then sees the cells on both sides.
  const double len = std::hypot(bx - ax, by - ay);
  const double e = 1e-4;
  // The offset is the unit normal of the segment times e. From (0.5, 1) to (2.5, 1) it is (0,
  // 0.0001), so one trace runs in row 1 and the other in row 0. A segment of length zero has no
  // normal and is shifted diagonally instead.
  const double nx = len > 0 ? -(by - ay) / len * e : e, ny = len > 0 ? (bx - ax) / len * e : e;
  return trace(ax + nx, ay + ny, bx + nx, by + ny, open) && trace(ax - nx, ay - ny, bx - nx, by - ny, open);
}

// Needs complete positions, links and link offsets, so it has to be the last step of a builder.
void Graph::finish(float snap_distance) {
  snap_distance_ = snap_distance;
  const std::size_t n = positions_.size();
  node_blocked_.resize(n, 0);

  UnionFind parts(n);
  float ratio = 1;
  for (NodeId a = 0; a < n; ++a) {
    for (const Link& l : links(a)) {
      // Joining ignores direction and the blocked flag. Nodes in different components can
      // therefore never reach each other, while a shared component does not promise a path.
      parts.join(a, l.to);
      const float len = distance(positions_[a], positions_[l.to]);
      // Keeps the lowest cost per unit of length, at most 1. A link of length 10 and cost 5 brings
      // it down to 0.5. Links of almost no length are left out, since dividing by them would give
      // useless ratios.
      if (len > 1e-6f) ratio = std::min(ratio, l.cost / len);
    }
  }
  cost_per_length_ = std::max(ratio, 0.0f);
  component_.resize(n);
  for (NodeId a = 0; a < n; ++a) component_[a] = parts.find(a);

  // An empty graph gets no buckets; nearest returns before it would use them.
  if (n == 0) return;
  float x0 = positions_[0].x, x1 = x0, y0 = positions_[0].y, y1 = y0;
  for (const Vec3& p : positions_) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const float w = x1 - x0, h = y1 - y0;
  // About two nodes a bucket, and never more than 4096 buckets along a side.
  float size = std::sqrt(w * h * 2 / static_cast<float>(n));
  // The lower bounds matter when the nodes lie on a line or a single spot, where w * h is 0. For
  // 1000 nodes on 100 x 50 the root gives about 3.16, hence 32 x 16 buckets.
  size = std::max({size, std::max(w, h) / 4096, 1e-3f});
  bucket_size_ = size;
  bucket_x0_ = x0;
  bucket_y0_ = y0;
  bucket_w_ = static_cast<int>(w / size) + 1;
  bucket_h_ = static_cast<int>(h / size) + 1;
  const std::size_t buckets = static_cast<std::size_t>(bucket_w_) * bucket_h_;
  std::vector<std::uint32_t> of(n);
  bucket_first_.assign(buckets + 1, 0);
  for (NodeId a = 0; a < n; ++a) {
    const int bx = std::min(static_cast<int>((positions_[a].x - x0) / size), bucket_w_ - 1);
    const int by = std::min(static_cast<int>((positions_[a].y - y0) / size), bucket_h_ - 1);
    of[a] = static_cast<std::uint32_t>(by) * bucket_w_ + bx;
    // Counting sort: the count of bucket b goes into slot b + 1, so the running sum below turns
    // the counts into start offsets, with n in the last slot.
    ++bucket_first_[of[a] + 1];
  }
  std::partial_sum(bucket_first_.begin(), bucket_first_.end(), bucket_first_.begin());
  bucket_nodes_.resize(n);
  // A copy of the start offsets serves as write positions, because bucket_first_ itself must stay
  // unchanged for nearest.
  std::vector<std::uint32_t> fill(bucket_first_.begin(), bucket_first_.end() - 1);
  for (NodeId a = 0; a < n; ++a) bucket_nodes_[fill[of[a]]++] = a;
}

std::optional<Graph> build_graph(const PointGraphDesc& desc, std::string* error) {
  const std::size_t n = desc.nodes.size();
  // kNoNode marks "no node", so no real id may reach it.
  if (n >= kNoNode) {
    fail(error, "nodes: too many nodes");
    return std::nullopt;
  }
  // NaN needs its own test, as it is not less than 0. Infinity is accepted and lets nearest search
  // without a limit.
  if (std::isnan(desc.snap_distance) || desc.snap_distance < 0) {
    fail(error, "snap_distance: must be 0 or more");
    return std::nullopt;
  }
  Graph g;
  g.positions_.reserve(n);
  g.node_blocked_.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!finite(desc.nodes[i].position)) {
      fail(error, "nodes[" + std::to_string(i) + "]: position " + vec_text(desc.nodes[i].position) +
                      " is not a finite point");
      return std::nullopt;
    }
    g.positions_.push_back(desc.nodes[i].position);
    g.node_blocked_.push_back(desc.nodes[i].blocked ? 1 : 0);
  }

  struct Directed {
    NodeId from;
    Link link;
  };
  std::vector<Directed> all;
  all.reserve(desc.links.size() * 2);
  for (std::size_t i = 0; i < desc.links.size(); ++i) {
    const LinkDesc& l = desc.links[i];
    const std::string where = "links[" + std::to_string(i) + "]: ";
    if (l.from >= n || l.to >= n) {
      fail(error, where + "node " + std::to_string(l.from >= n ? l.from : l.to) + " does not exist (" +
                      std::to_string(n) + " nodes)");
      return std::nullopt;
    }
    if (l.from == l.to) {
      fail(error, where + "joins node " + std::to_string(l.from) + " to itself");
      return std::nullopt;
    }
    // As unsigned, a negative value becomes a huge one, so a single comparison rejects both ends.
    if (static_cast<unsigned>(l.kind) > static_cast<unsigned>(LinkKind::Fly)) {
      fail(error, where + "unknown kind");
      return std::nullopt;
    }
    if (std::isnan(l.cost) || std::isinf(l.cost)) {
      fail(error, where + "cost is not a finite number");
      return std::nullopt;
    }
    // A negative cost asks for the straight length: from (0, 0, 0) to (3, 4, 0) that is 5.
    const float cost = l.cost < 0 ? distance(g.positions_[l.from], g.positions_[l.to]) : l.cost;
    all.push_back({l.from, {l.to, cost, l.kind, l.blocked}});
    // A two-way link becomes two independent ones, so each direction can be blocked by itself.
    if (l.two_way) all.push_back({l.to, {l.from, cost, l.kind, l.blocked}});
  }
  // Brings the links of each node together, as first_link_ requires. Being stable, the sort keeps
  // them in the order of the description.
  std::stable_sort(all.begin(), all.end(), [](const Directed& a, const Directed& b) { return a.from < b.from; });
  g.first_link_.assign(n + 1, 0);
  g.links_.reserve(all.size());
  for (const Directed& d : all) {
    ++g.first_link_[d.from + 1];
    g.links_.push_back(d.link);
  }
  // Three nodes with 2, 0 and 1 links have the counts 0, 2, 0, 1 here, which become the offsets 0,
  // 2, 2, 3.
  std::partial_sum(g.first_link_.begin(), g.first_link_.end(), g.first_link_.begin());
  g.finish(desc.snap_distance);
  return g;
}

std::optional<Graph> build_grid(const GridDesc& desc, std::string* error) {
  if (!finite(desc.origin)) {
    fail(error, "origin: not a finite point");
    return std::nullopt;
  }
  // Written as a negation so that NaN is rejected too.
  if (!(desc.cell > 0) || std::isinf(desc.cell)) {
    fail(error, "cell: must be a size above 0");
    return std::nullopt;
  }
  if (std::isnan(desc.snap_distance) || desc.snap_distance < 0) {
    fail(error, "snap_distance: must be 0 or more");
    return std::nullopt;
  }
  if (desc.rows.empty() || desc.rows[0].empty()) {
    fail(error, "rows: the grid has no cells");
    return std::nullopt;
  }
  const std::size_t w = desc.rows[0].size(), h = desc.rows.size();
  if (w * h > kMaxCells) {
    fail(error, "rows: " + std::to_string(w) + " x " + std::to_string(h) + " cells is too many");
    return std::nullopt;
  }
  Graph g;
  g.cell_origin_ = desc.origin;
  g.cell_size_ = desc.cell;
  g.cells_w_ = static_cast<int>(w);
  g.cells_h_ = static_cast<int>(h);
  g.cells_.assign(w * h, kNoNode);
  for (std::size_t y = 0; y < h; ++y) {
    const std::string& row = desc.rows[y];
    if (row.size() != w) {
      fail(error, "rows[" + std::to_string(y) + "]: " + std::to_string(row.size()) + " cells, rows[0] has " +
                      std::to_string(w));
      return std::nullopt;
    }
    for (std::size_t x = 0; x < w; ++x) {
      if (row[x] == '#') continue;
      if (row[x] != '.') {
        fail(error, "rows[" + std::to_string(y) + "][" + std::to_string(x) + "]: '" + std::string(1, row[x]) +
                        "' is neither '.' (open) nor '#' (solid)");
        return std::nullopt;
      }
      // Nodes are numbered row by row. All cells get their number before any link is made, since
      // links also point to cells further on.
      g.cells_[y * w + x] = static_cast<NodeId>(g.positions_.size());
      g.positions_.push_back({desc.origin.x + (static_cast<float>(x) + 0.5f) * desc.cell,
                              desc.origin.y + (static_cast<float>(y) + 0.5f) * desc.cell, desc.origin.z});
    }
  }
  g.node_blocked_.assign(g.positions_.size(), 0);
  // The eight directions go round in steps of 45 degrees, even ones straight and odd ones
  // diagonal. The index is also the bit number in grid_links_ and ways_, so the order must not
  // change on its own.
  static constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  static constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  const float diagonal = desc.cell * std::sqrt(2.0f);
  g.first_link_.assign(1, 0);
  g.first_link_.reserve(g.positions_.size() + 1);
  auto open = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < g.cells_w_ && y < g.cells_h_ && g.cells_[y * w + x] != kNoNode;
  };
  for (int d = 0; d < 8; ++d) {
    // The distance to the neighbour in the flat cell array: with w = 10, direction 3 (-1, 1) gives
    // 9.
    g.way_offset_[d] = kDx[d] + kDy[d] * static_cast<std::int64_t>(w);
    g.way_cost_[d] = kDx[d] != 0 && kDy[d] != 0 ? diagonal : desc.cell;
  }
  g.node_cell_.reserve(g.positions_.size());
  g.grid_links_.reserve(g.positions_.size());
  for (int y = 0; y < g.cells_h_; ++y) {
    for (int x = 0; x < g.cells_w_; ++x) {
      if (!open(x, y)) continue;
      std::uint8_t linked = 0;
      for (int d = 0; d < 8; ++d) {
        const int nx = x + kDx[d], ny = y + kDy[d];
        if (!open(nx, ny)) continue;
        const bool diag = kDx[d] != 0 && kDy[d] != 0;
        // A diagonal step needs both cells beside it open, so no link cuts the corner of a solid
        // cell.
        if (diag && (!open(x + kDx[d], y) || !open(x, y + kDy[d]))) continue;
        g.links_.push_back({g.cells_[ny * w + nx], g.way_cost_[d], LinkKind::Fly, false});
        linked = static_cast<std::uint8_t>(linked | (1u << d));
      }
      // Runs for every open cell, even one without links, and in the same order as the numbering.
      // That keeps the entries of first_link_, node_cell_ and grid_links_ lined up with the node
      // ids.
      g.first_link_.push_back(static_cast<std::uint32_t>(g.links_.size()));
      g.node_cell_.push_back(static_cast<std::uint32_t>(y * w + x));
      g.grid_links_.push_back(linked);
    }
  }
  g.ways_ = g.grid_links_;
  g.finish(desc.snap_distance);
  return g;
}

}  // namespace pathfinding

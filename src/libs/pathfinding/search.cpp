/*
 * Finds the cheapest route with A* over a binary heap of open nodes, in slices that can stop and
 * resume. start() checks the ends and seeds the heap; each run() then takes the best node off the
 * heap, closes it and relaxes its neighbours until the goal comes off, the heap empties or the
 * budget runs out. The heap, costs, parents and stamps stay in members between slices, so run()
 * continues where it left off, and start() must come first.
 */
#include "pathfinding/search.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace pathfinding {

Search::Search(const Graph& graph) : graph_(&graph) {}

namespace {

// Ties go to the node nearer the goal, then to the lower index.
inline bool better(std::uint64_t ka, NodeId a, std::uint64_t kb, NodeId b) { return ka != kb ? ka < kb : a < b; }

inline std::uint32_t bits(float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  return u;
}

}  // namespace

// A negative zero has its top bit set, so as raw bits it would sort after every positive value.
std::uint64_t Search::key_of(float f, float h) {
  // Adding 0 turns a negative zero into a positive one.
  return (std::uint64_t{bits(f + 0.0f)} << 32) | bits(h + 0.0f);
}

// The slot of the entry at `i` need not be set on entry: it is written at the end, which relaxing
// a new node relies on.
void Search::sift_up(std::size_t i) {
  Open* heap = heap_.data();
  std::uint32_t* slot = slot_.data();
  const Open o = heap[i];
  while (i > 0) {
    const std::size_t up = (i - 1) / 2;
    if (!better(o.key, o.node, heap[up].key, heap[up].node)) break;
    heap[i] = heap[up];
    slot[heap[i].node] = static_cast<std::uint32_t>(i);
    i = up;
  }
  heap[i] = o;
  slot[o.node] = static_cast<std::uint32_t>(i);
}

void Search::sift_down(std::size_t i) {
  Open* heap = heap_.data();
  std::uint32_t* slot = slot_.data();
  const Open o = heap[i];
  const std::size_t n = heap_.size();
  for (;;) {
    std::size_t child = 2 * i + 1;
    if (child >= n) break;
    if (child + 1 < n && better(heap[child + 1].key, heap[child + 1].node, heap[child].key, heap[child].node)) {
      ++child;
    }
    if (!better(heap[child].key, heap[child].node, o.key, o.node)) break;
    heap[i] = heap[child];
    slot[heap[i].node] = static_cast<std::uint32_t>(i);
    i = child;
  }
  heap[i] = o;
  slot[o.node] = static_cast<std::uint32_t>(i);
}

void Search::start(NodeId from, NodeId to) {
  const Graph& g = *graph_;
  from_ = from;
  to_ = to;
  expanded_ = 0;
  cost_ = 0;
  path_.clear();
  heap_.clear();
  const std::size_t n = g.node_count();
  // The range checks come first because the other tests index by node; they also reject kNoNode.
  if (from >= n || to >= n || g.node_blocked(from) || g.node_blocked(to) || !g.may_connect(from, to)) {
    status_ = Status::NoRoute;
    return;
  }
  if (from == to) {
    path_.push_back(from);
    status_ = Status::Found;
    return;
  }
  if (stamp_.size() != n) {
    stamp_.assign(n, 0);
    g_.resize(n);
    parent_.resize(n);
    slot_.resize(n);
    generation_ = 0;
  }
  // Stamp 0 means never seen. When the counter wraps, old stamps could match a reused generation,
  // so all are cleared and counting resumes at 1.
  if (++generation_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0);
    generation_ = 1;
  }
  goal_ = g.position(to);
  stamp_[from] = generation_;
  g_[from] = 0;
  parent_[from] = kNoNode;
  const float h = g.estimate(g.position(from), goal_);
  heap_.push_back({key_of(h, h), from});
  slot_[from] = 0;
  status_ = Status::Running;
}

Search::Status Search::run(std::size_t max_expansions) {
  if (status_ != Status::Running) return status_;
  const Graph& g = *graph_;
  const bool grid = g.has_cells();
  std::size_t budget = std::max<std::size_t>(max_expansions, 1);
  while (budget > 0) {
    if (heap_.empty()) {
      status_ = Status::NoRoute;
      heap_.clear();
      return status_;
    }
    const NodeId a = heap_[0].node;
    // The mark survives the sift below, which writes slots only for entries still in the heap.
    slot_[a] = kClosed;
    if (heap_.size() > 1) {
      heap_[0] = heap_.back();
      heap_.pop_back();
      sift_down(0);
    } else {
      heap_.pop_back();
    }
    ++expanded_;
    --budget;
    // The goal counts only once it leaves the heap: reached first at cost 10, it may still drop to
    // 7 through another open node.
    if (a == to_) {
      cost_ = g_[a];
      for (NodeId n = a; n != kNoNode; n = parent_[n]) path_.push_back(n);
      std::reverse(path_.begin(), path_.end());
      heap_.clear();
      status_ = Status::Found;
      return status_;
    }
    // Plain pointers: the compiler cannot tell that the heap's stores leave these arrays alone.
    const float ga = g_[a];
    std::uint32_t* stamp = stamp_.data();
    float* gs = g_.data();
    NodeId* parent = parent_.data();
    const std::uint32_t* slot = slot_.data();
    auto relax = [&](NodeId b, float step) {
      const float gb = ga + step;
      if (stamp[b] != generation_) {
        // A blocked node stays unstamped, so it is tested again from each neighbour that reaches
        // it.
        if (g.node_blocked(b)) return;
        stamp[b] = generation_;
        gs[b] = gb;
        parent[b] = a;
        const float h = g.estimate(g.position(b), goal_);
        heap_.push_back({key_of(gb + h, h), b});
        sift_up(heap_.size() - 1);
      } else if (slot[b] != kClosed && gb < gs[b]) {
        Open& o = heap_[slot[b]];
        const float h = g.estimate(g.position(b), goal_);
        o.key = key_of(gb + h, h);
        gs[b] = gb;
        parent[b] = a;
        sift_up(slot[b]);
      }
    };
    if (grid) {
      // The compact form: a byte of directions and a table of cells, instead of a row of links.
      const unsigned ways = g.grid_ways(a);
      for (int d = 0; d < 8; ++d) {
        if (ways >> d & 1) relax(g.grid_step(a, d), g.grid_cost(d));
      }
    } else {
      for (const Link& l : g.links(a)) {
        if (!l.blocked) relax(l.to, l.cost);
      }
    }
  }
  return status_;
}

Search::Status Search::run_to_end() { return run(std::numeric_limits<std::size_t>::max()); }

std::vector<NodeId> find_path(const Graph& graph, NodeId from, NodeId to) {
  Search s(graph);
  s.start(from, to);
  return s.run_to_end() == Search::Status::Found ? s.path() : std::vector<NodeId>{};
}

}  // namespace pathfinding

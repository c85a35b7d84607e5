#include "pathfinding/search.h"

#include <algorithm>
#include <limits>

namespace pathfinding {

Search::Search(const Graph& graph) : graph_(&graph) {}

bool Search::worse(const Open& a, const Open& b) {
  if (a.f != b.f) return a.f > b.f;
  if (a.h != b.h) return a.h > b.h;
  return a.node > b.node;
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
    closed_.resize(n);
    generation_ = 0;
  }
  if (++generation_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0);
    generation_ = 1;
  }
  goal_ = g.position(to);
  stamp_[from] = generation_;
  g_[from] = 0;
  parent_[from] = kNoNode;
  closed_[from] = 0;
  const float h = g.estimate(g.position(from), goal_);
  heap_.push_back({h, h, from});
  status_ = Status::Running;
}

Search::Status Search::run(std::size_t max_expansions) {
  if (status_ != Status::Running) return status_;
  const Graph& g = *graph_;
  std::size_t budget = std::max<std::size_t>(max_expansions, 1);
  while (budget > 0) {
    if (heap_.empty()) {
      status_ = Status::NoRoute;
      heap_.clear();
      return status_;
    }
    std::pop_heap(heap_.begin(), heap_.end(), worse);
    const NodeId a = heap_.back().node;
    heap_.pop_back();
    if (closed_[a]) continue;
    closed_[a] = 1;
    ++expanded_;
    --budget;
    if (a == to_) {
      cost_ = g_[a];
      for (NodeId n = a; n != kNoNode; n = parent_[n]) path_.push_back(n);
      std::reverse(path_.begin(), path_.end());
      heap_.clear();
      status_ = Status::Found;
      return status_;
    }
    const float ga = g_[a];
    for (const Link& l : g.links(a)) {
      const NodeId b = l.to;
      if (l.blocked || g.node_blocked(b)) continue;
      const float gb = ga + l.cost;
      if (!seen(b)) {
        stamp_[b] = generation_;
        closed_[b] = 0;
      } else if (closed_[b] || gb >= g_[b]) {
        continue;
      }
      g_[b] = gb;
      parent_[b] = a;
      const float h = g.estimate(g.position(b), goal_);
      heap_.push_back({gb + h, h, b});
      std::push_heap(heap_.begin(), heap_.end(), worse);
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

#pragma once

// The cheapest route between two nodes of a graph (A*, exact: the estimate never overshoots). A search
// can run in slices of a given number of node expansions, so a long one spreads over several frames.
// Ties between equally good nodes go to the one nearer the goal, then to the lower node index, so the
// same graph and the same ends always give the same route.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pathfinding/graph.h"

namespace pathfinding {

class Search {
 public:
  enum class Status { Idle, Running, Found, NoRoute };

  // The graph must outlive the search; its scratch memory is kept between searches.
  explicit Search(const Graph& graph);

  // Starts a search from `from` to `to`; a blocked or missing end, or ends in parts of the graph that
  // no link joins, finish at once with NoRoute.
  void start(NodeId from, NodeId to);
  // Expands at most `max_expansions` more nodes (at least one); returns the status afterwards.
  Status run(std::size_t max_expansions);
  // Runs to the end.
  Status run_to_end();

  Status status() const { return status_; }
  // Nodes expanded since start().
  std::size_t expanded() const { return expanded_; }
  // Once Found: the nodes of the route from start to goal, both included, and its cost.
  const std::vector<NodeId>& path() const { return path_; }
  float cost() const { return cost_; }

 private:
  // f (cost so far plus estimate) and h (estimate) packed high and low: both are floats of 0 or more,
  // whose bits order as their values, so one integer comparison orders by f, then by h.
  struct Open {
    std::uint64_t key;
    NodeId node;
  };
  static std::uint64_t key_of(float f, float h);
  static constexpr std::uint32_t kClosed = 0xffffffffu;

  bool seen(NodeId n) const { return stamp_[n] == generation_; }
  // The open list is a binary heap that knows where each node sits in it, so a cheaper way to a node
  // already open moves it up instead of adding it twice.
  void sift_up(std::size_t i);
  void sift_down(std::size_t i);

  const Graph* graph_;
  Status status_ = Status::Idle;
  NodeId from_ = kNoNode, to_ = kNoNode;
  Vec3 goal_;
  std::size_t expanded_ = 0;
  float cost_ = 0;
  std::vector<NodeId> path_;

  // Per node, valid where stamp_ equals generation_, so a new search need not clear them.
  std::uint32_t generation_ = 0;
  std::vector<std::uint32_t> stamp_;
  std::vector<float> g_;
  std::vector<NodeId> parent_;
  std::vector<std::uint32_t> slot_;  // place in heap_, or kClosed once expanded
  std::vector<Open> heap_;
};

// Runs a whole search at once: the route's nodes, empty when there is none.
std::vector<NodeId> find_path(const Graph& graph, NodeId from, NodeId to);

}  // namespace pathfinding

#pragma once

// Route requests for many agents, answered on the caller's thread within a budget of work per frame.
//
// A level owns one RouteScheduler holding its graphs (say, one for walkers and one for flyers) and calls
// step() once a frame. Each agent owns a RouteRequester bound to one of those graphs. request() only
// queues the work: the callback runs later, from inside step(), never from inside request(). Requests
// complete in the order they were made; a long search is carried over to the next frame once the
// frame's budget of node expansions is spent. Destroying a requester (or calling cancel()) drops its
// pending request and its callback unrun, and either side may go first: a requester that outlives its
// scheduler just reports nothing pending and refuses new requests.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pathfinding/graph.h"

namespace pathfinding {

// The answer to a request. With error set there is no way through, or a point lies off the graph.
struct Route {
  bool error = true;
  std::vector<Vec3> waypoints;  // world points to visit in order; the goal's end last
};

using RouteCallback = std::function<void(const Route&)>;

// Which of a scheduler's graphs a requester searches.
using GraphId = std::size_t;

class RouteScheduler {
 public:
  // At most this many node expansions a frame across all requests, 1 at the least. The default keeps
  // up with fifty flyers asking once a second for routes across a whole level's air.
  static constexpr std::size_t kDefaultBudget = 1024;

  explicit RouteScheduler(std::size_t expansions_per_frame = kDefaultBudget);
  ~RouteScheduler();
  RouteScheduler(const RouteScheduler&) = delete;
  RouteScheduler& operator=(const RouteScheduler&) = delete;

  // Takes `graph` in and returns its id for RouteRequester.
  GraphId add_graph(Graph graph);
  std::size_t graph_count() const;
  // The graph to block or open links on; a search under way may still see the old state.
  Graph& graph(GraphId id);
  const Graph& graph(GraphId id) const;

  void set_budget(std::size_t expansions_per_frame);
  std::size_t budget() const;

  // Works through the queue until the frame's budget is spent, calling each finished request's
  // callback. A callback may request again, cancel requests or destroy requesters; a call to step()
  // from inside a callback does nothing.
  void step();

  // Requests waiting or under way.
  std::size_t pending_count() const;
  // Node expansions spent by the last step().
  std::size_t last_step_expansions() const;

  // Drops every pending request without calling back.
  void cancel_all();

  struct Core;

 private:
  friend class RouteRequester;
  std::shared_ptr<Core> core_;
};

// One agent's access to a scheduler's graph: at most one request in flight.
class RouteRequester {
 public:
  // Bound to nothing: request() fails.
  RouteRequester() = default;
  RouteRequester(RouteScheduler& scheduler, GraphId graph);
  ~RouteRequester();
  RouteRequester(RouteRequester&& other) noexcept;
  RouteRequester& operator=(RouteRequester&& other) noexcept;
  RouteRequester(const RouteRequester&) = delete;
  RouteRequester& operator=(const RouteRequester&) = delete;

  // Queues a route from world point `from` to world point `to`; `done` is called from a later step()
  // with the route. A request still pending is dropped first, its callback unrun. Returns false, and
  // never calls `done`, when bound to no graph or to a scheduler that is gone.
  bool request(Vec3 from, Vec3 to, RouteCallback done);
  // True from request() until its callback starts.
  bool pending() const;
  // Drops the pending request, if any; its callback is never called.
  void cancel();

 private:
  std::weak_ptr<RouteScheduler::Core> core_;
  GraphId graph_ = 0;
  std::uint64_t ticket_ = 0;  // 0: nothing pending
};

}  // namespace pathfinding

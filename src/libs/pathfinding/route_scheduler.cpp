#include "pathfinding/route_scheduler.h"

#include <algorithm>
#include <deque>

#include "pathfinding/search.h"
#include "pathfinding/smoothing.h"

namespace pathfinding {

struct RouteScheduler::Core {
  struct Job {
    std::uint64_t ticket;
    GraphId graph;
    Vec3 from, to;
    RouteCallback done;
    bool started = false;
  };

  bool alive = true;
  bool stepping = false;
  std::size_t budget = kDefaultBudget;
  std::size_t last_step = 0;
  std::uint64_t next_ticket = 1;
  // Graphs and their searches sit behind pointers so that adding a graph moves none of them.
  std::vector<std::unique_ptr<Graph>> graphs;
  std::vector<std::unique_ptr<Search>> searches;
  std::deque<Job> queue;

  // The queue stays in the order of its tickets (jobs join at the back with the next ticket and
  // leave from anywhere), so a ticket is found by halving: a crowd asking all at once, each of its
  // agents dropping its last request first, does not walk the whole queue per request.
  std::deque<Job>::iterator find(std::uint64_t ticket) {
    auto it = std::lower_bound(queue.begin(), queue.end(), ticket,
                               [](const Job& j, std::uint64_t t) { return j.ticket < t; });
    return it != queue.end() && it->ticket == ticket ? it : queue.end();
  }
};

RouteScheduler::RouteScheduler(std::size_t expansions_per_frame) : core_(std::make_shared<Core>()) {
  set_budget(expansions_per_frame);
}

RouteScheduler::~RouteScheduler() {
  // A step under way (this destructor called from one of its callbacks) holds the core and stops
  // as soon as the callback returns.
  // The callbacks are destroyed out of the queue, in case their captures own requesters that cancel.
  core_->alive = false;
  std::deque<Core::Job> dropped = std::move(core_->queue);
  core_->queue.clear();
  dropped.clear();
  core_->searches.clear();
  core_->graphs.clear();
}

GraphId RouteScheduler::add_graph(Graph graph) {
  core_->graphs.push_back(std::make_unique<Graph>(std::move(graph)));
  core_->searches.push_back(std::make_unique<Search>(*core_->graphs.back()));
  return core_->graphs.size() - 1;
}

std::size_t RouteScheduler::graph_count() const { return core_->graphs.size(); }
Graph& RouteScheduler::graph(GraphId id) { return *core_->graphs.at(id); }
const Graph& RouteScheduler::graph(GraphId id) const { return *core_->graphs.at(id); }

void RouteScheduler::set_budget(std::size_t expansions_per_frame) {
  core_->budget = std::max<std::size_t>(expansions_per_frame, 1);
}
std::size_t RouteScheduler::budget() const { return core_->budget; }
std::size_t RouteScheduler::pending_count() const { return core_->queue.size(); }
std::size_t RouteScheduler::last_step_expansions() const { return core_->last_step; }
void RouteScheduler::cancel_all() {
  std::deque<Core::Job> dropped = std::move(core_->queue);
  core_->queue.clear();
}

void RouteScheduler::step() {
  // Nothing below touches `this`: a callback may destroy the scheduler, and the core outlives it.
  const std::shared_ptr<Core> core = core_;
  if (core->stepping) return;
  core->stepping = true;
  std::size_t remaining = core->budget;
  std::size_t used = 0;
  while (!core->queue.empty()) {
    Core::Job& job = core->queue.front();
    Search& search = *core->searches[job.graph];
    const Graph& graph = *core->graphs[job.graph];
    if (!job.started) {
      search.start(graph.nearest(job.from), graph.nearest(job.to));
      job.started = true;
    }
    if (search.status() == Search::Status::Running) {
      if (remaining == 0) break;
      const std::size_t before = search.expanded();
      search.run(remaining);
      const std::size_t spent = search.expanded() - before;
      used += spent;
      remaining -= std::min(spent, remaining);
      if (search.status() == Search::Status::Running) break;
    }
    Route route;
    if (search.status() == Search::Status::Found) {
      route.error = false;
      route.waypoints = route_waypoints(graph, job.from, job.to, search.path());
    }
    const RouteCallback done = std::move(job.done);
    core->queue.pop_front();
    if (done) done(route);
    if (!core->alive) break;
  }
  core->last_step = used;
  core->stepping = false;
}

RouteRequester::RouteRequester(RouteScheduler& scheduler, GraphId graph)
    : core_(scheduler.core_), graph_(graph) {}

RouteRequester::~RouteRequester() { cancel(); }

RouteRequester::RouteRequester(RouteRequester&& other) noexcept
    : core_(std::move(other.core_)), graph_(other.graph_), ticket_(other.ticket_) {
  other.core_.reset();
  other.ticket_ = 0;
}

RouteRequester& RouteRequester::operator=(RouteRequester&& other) noexcept {
  if (this != &other) {
    cancel();
    core_ = std::move(other.core_);
    graph_ = other.graph_;
    ticket_ = other.ticket_;
    other.core_.reset();
    other.ticket_ = 0;
  }
  return *this;
}

bool RouteRequester::request(Vec3 from, Vec3 to, RouteCallback done) {
  cancel();
  const std::shared_ptr<RouteScheduler::Core> core = core_.lock();
  if (!core || !core->alive || graph_ >= core->graphs.size()) return false;
  ticket_ = core->next_ticket++;
  core->queue.push_back({ticket_, graph_, from, to, std::move(done)});
  return true;
}

bool RouteRequester::pending() const {
  if (ticket_ == 0) return false;
  const std::shared_ptr<RouteScheduler::Core> core = core_.lock();
  return core && core->alive && core->find(ticket_) != core->queue.end();
}

void RouteRequester::cancel() {
  if (ticket_ == 0) return;
  const std::uint64_t ticket = ticket_;
  ticket_ = 0;
  const std::shared_ptr<RouteScheduler::Core> core = core_.lock();
  if (!core) return;
  auto it = core->find(ticket);
  if (it == core->queue.end()) return;
  // The job at the front may be a search under way; the next job starts its own search afresh.
  // The callback is destroyed outside the queue, in case its captures own requesters of their own.
  RouteCallback dropped = std::move(it->done);
  core->queue.erase(it);
}

}  // namespace pathfinding

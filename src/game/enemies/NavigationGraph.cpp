/*
 * Owns the route scheduler of a level and keeps it in step with the Walk and Fly fields. The
 * component registers itself in engine state, where path requesters find it through Current and
 * obtain a requester for their kind of graph. Each frame takes in changed fields first and then
 * lets the scheduler spend its budget on waiting routes.
 */
#include "game/enemies/NavigationGraph.h"

#include "engine/registry.h"

namespace {
// The engine's level holds one navigation; a handle, so a navigation gone with its level reads as
// missing.
struct LevelNavigation {
  engine::Ref<NavigationGraph> current;
};
}  // namespace

NavigationGraph::NavigationGraph() = default;
NavigationGraph::~NavigationGraph() = default;

void NavigationGraph::on_create() {
  // Builds the scheduler before the component can be found through Current.
  Refresh();
  engine().state<LevelNavigation>().current = ref<NavigationGraph>();
}

void NavigationGraph::on_frame() {
  Refresh();
  scheduler_->step();
}

void NavigationGraph::on_destroy() {
  engine::Ref<NavigationGraph>& current = engine().state<LevelNavigation>().current;
  // Cleared only if it still points here, so a navigation registered later keeps its place.
  if (current.get() == this) current.reset();
  // Requests still waiting are dropped unanswered; their requesters then read as not pending.
  scheduler_.reset();
}

NavigationGraph* NavigationGraph::Current(engine::Engine& e) { return e.state<LevelNavigation>().current.get(); }

void NavigationGraph::Refresh() {
  if (scheduler_) {
    scheduler_->set_budget(size_t(Budget));
    // Compares pointers, not contents: setting a field again reads a new graph and forces a
    // rebuild, while a changed Budget alone keeps the waiting requests.
    if (walk_in_ == Walk.graph && fly_in_ == Fly.graph) return;
  }
  // The old scheduler is destroyed here, while walk_in_ and fly_in_ still hold the graphs it was
  // given.
  scheduler_ = std::make_unique<pathfinding::RouteScheduler>(size_t(Budget));
  walk_in_ = Walk.graph;
  fly_in_ = Fly.graph;
  walk_ = walk_in_ ? int(scheduler_->add_graph(*walk_in_)) : -1;
  fly_ = fly_in_ ? int(scheduler_->add_graph(*fly_in_)) : -1;
}

pathfinding::RouteRequester NavigationGraph::Requester(bool fly) {
  // Otherwise Refresh would build a new scheduler for a component that on_destroy has already
  // cleared.
  if (destroyed()) return {};
  Refresh();
  const int id = fly ? fly_ : walk_;
  if (id < 0) return {};
  return pathfinding::RouteRequester(*scheduler_, pathfinding::GraphId(id));
}

size_t NavigationGraph::PendingCount() const { return scheduler_ ? scheduler_->pending_count() : 0; }
size_t NavigationGraph::LastFrameExpansions() const { return scheduler_ ? scheduler_->last_step_expansions() : 0; }

void RegisterNavigationGraph(engine::Registry& registry) {
  registry.add<NavigationGraph>("NavigationGraph")
      .field("Walk", &NavigationGraph::Walk)
      .field("Fly", &NavigationGraph::Fly)
      .field("Budget", &NavigationGraph::Budget, 1, 1 << 20)
      .property("pending", [](const NavigationGraph& g) { return int(g.PendingCount()); })
      .property("expansions", [](const NavigationGraph& g) { return int(g.LastFrameExpansions()); });
}

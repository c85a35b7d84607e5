// The level's navigation: a graph for walkers along the floors and a grid for flyers through open
// air (their content shape is in NavigationContent.h), and the route scheduler that answers the
// enemies' route requests on the main thread, stepped once a frame within a budget of search work.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/engine.h"
#include "game/enemies/NavigationContent.h"
#include "pathfinding/route_scheduler.h"

class NavigationGraph : public engine::Component {
 public:
  WalkNavigation Walk;  // the walkers' graph; null for none
  FlyNavigation Fly;    // the flyers' grid; null for none
  // Node expansions a frame across every request: a route that needs more is finished on the
  // frames after.
  int Budget = int(pathfinding::RouteScheduler::kDefaultBudget);

  NavigationGraph();
  ~NavigationGraph() override;
  void on_create() override;
  void on_frame() override;
  void on_destroy() override;

  // The navigation of the engine's current level, or nullptr.
  static NavigationGraph* Current(engine::Engine& e);
  // A requester on the flyers' or the walkers' graph; bound to nothing when the level has none.
  // Graphs set anew (from the console) are taken in first; requests made on the old ones are
  // dropped unanswered.
  pathfinding::RouteRequester Requester(bool fly);
  // Requests waiting or under way, and the node expansions the last frame spent on them.
  size_t PendingCount() const;
  size_t LastFrameExpansions() const;

 private:
  // Takes in the graphs the fields hold when they are not the ones the scheduler searches.
  void Refresh();
  std::unique_ptr<pathfinding::RouteScheduler> scheduler_;
  std::shared_ptr<const pathfinding::Graph> walk_in_, fly_in_;  // what the scheduler was built from
  int walk_ = -1, fly_ = -1;                                     // their ids there, -1 for none
};

void RegisterNavigationGraph(engine::Registry& registry);

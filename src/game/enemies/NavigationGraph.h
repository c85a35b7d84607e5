// The level's navigation graphs, one for walkers along the floors and one for flyers through open
// air, and the per-frame budget within which the enemies' route requests are answered.
//
// Content shape (all positions in world units, the level's own frame as built):
//   "Walk": {"nodes": [[x, y], ...],
//            "links": [{"from": 0, "to": 1, "kind": "Walk" | "Jump" | "Drop", "two_way": true}, ...],
//            "snap": 4}            farthest a start or goal may lie from a node
//   "Fly":  {"origin": [x, y],      lower left corner of the bottom row's first cell
//            "cell": 1,             cell size
//            "rows": ["....##..", ...],  bottom row first; '.' open air, '#' solid
//            "snap": 3}
// Either may be left out; a requester of a missing graph gets straight routes.
#pragma once

#include <memory>

#include "engine/engine.h"

namespace pathfinding {
class RouteScheduler;
}

class NavigationGraph : public engine::Component {
 public:
  engine::Json Walk;   // the walkers' graph (see above); null for none
  engine::Json Fly;    // the flyers' grid (see above); null for none
  int Budget = 4096;   // node expansions a frame across all requests

  void on_create() override;
  void on_frame() override;
  void on_destroy() override;

  // The graph of the current level, or nullptr.
  static NavigationGraph* Current();
};

void RegisterNavigationGraph(engine::Registry& registry);

// The enemy's route requester: asks the level's navigation for a route between two world points and
// is called back with it on a later frame, on the main thread. At most one request is in flight.
// In a level without a graph of the enemy's kind the route is the straight way to the goal.
#pragma once

#include <functional>

#include "engine/engine.h"
#include "game/enemies/EnemyRoute.h"
#include "pathfinding/route_scheduler.h"

class PathRequester : public engine::Component {
 public:
  bool Fly = true;  // search the flyers' grid (open air) rather than the walkers' graph (floors)

  using Done = std::function<void(const EnemyRoute&)>;
  PathRequester();
  ~PathRequester() override;
  // Starts a route from `start` to `end`; `done` runs on a later frame unless the requester goes
  // first. A request still pending is dropped first, its callback unrun.
  void StartPath(engine::Vec3 start, engine::Vec3 end, Done done);
  bool IsDone() const { return !Pending(); }
  bool Pending() const;
  // Drops the pending request; its callback never runs.
  void Cancel();

  void on_frame() override;
  void on_destroy() override;

 private:
  pathfinding::RouteRequester requester_;
  bool straight_ = false;  // a straight route is waiting for the next frame
  engine::Vec3 from_{}, to_{};
  Done done_;
};

// The way-points a walker follows from `from` to `to` along a route of the walkers' graph, whose
// points stand a little above the floors: the points behind it on its own stretch of floor are left
// out, and the route runs on to the goal itself when that is near the last point's floor, as a
// flyer's route ends at its goal when it sees it.
std::vector<engine::Vec3> WalkerWaypoints(engine::Vec3 from, engine::Vec3 to, std::vector<engine::Vec3> points);

void RegisterPathRequester(engine::Registry& registry);

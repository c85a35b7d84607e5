// The enemy's route requester: asks the level's navigation graph for a route between two world points
// and calls back with it on a later frame. At most one request is in flight.
#pragma once

#include <functional>

#include "engine/engine.h"
#include "game/enemies/EnemyRoute.h"

class PathRequester : public engine::Component {
 public:
  bool Fly = true;  // search the flyers' graph (open air) rather than the walkers' (floors)

  using Done = std::function<void(const EnemyRoute&)>;
  // Starts a route from `start` to `end`; `done` runs on a later frame. A request still pending is
  // dropped first, its callback unrun.
  void StartPath(engine::Vec3 start, engine::Vec3 end, Done done);
  bool IsDone() const { return !pending_; }
  bool Pending() const { return pending_; }

  void on_frame() override;
  void on_destroy() override;

 private:
  bool pending_ = false;
  engine::Vec3 from_{}, to_{};
  Done done_;
};

void RegisterPathRequester(engine::Registry& registry);

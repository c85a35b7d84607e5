#include "game/enemies/PathRequester.h"

#include <cmath>
#include <utility>

#include "engine/registry.h"
#include "game/enemies/NavigationGraph.h"

namespace {
// Two way-points of a walker's route this close in height lie on one stretch of floor.
constexpr float kSameFloor = 0.3f;
// A walker (whose origin is at its feet) this close in height to a way-point stands on that
// way-point's floor; a goal this close (a marker's middle, the lead animal in a hop) is on it too.
constexpr float kOnFloor = 1.0f;
constexpr float kGoalOnFloor = 2.0f;

pathfinding::Vec3 ToLib(engine::Vec3 v) { return {v.x, v.y, v.z}; }
engine::Vec3 FromLib(pathfinding::Vec3 v) { return {v.x, v.y, v.z}; }

bool Between(float x, float a, float b) { return (x - a) * (x - b) <= 0; }
}  // namespace

std::vector<engine::Vec3> WalkerWaypoints(engine::Vec3 from, engine::Vec3 to, std::vector<engine::Vec3> points) {
  // Walking back to the nearest point first would make a walker pace to and fro at every new route.
  size_t skip = 0;
  while (skip + 1 < points.size() && std::fabs(points[skip].y - points[skip + 1].y) < kSameFloor &&
         std::fabs(from.y - points[skip].y) < kOnFloor && Between(from.x, points[skip].x, points[skip + 1].x))
    ++skip;
  points.erase(points.begin(), points.begin() + std::ptrdiff_t(skip));
  // The last point is only the one nearest the goal; on the same floor the goal is where to stop.
  if (!points.empty() && std::fabs(to.y - points.back().y) < kGoalOnFloor) {
    if (points.size() >= 2 && std::fabs(points[points.size() - 2].y - points.back().y) < kSameFloor &&
        Between(to.x, points[points.size() - 2].x, points.back().x))
      points.pop_back();
    points.push_back(to);
  }
  return points;
}

PathRequester::PathRequester() = default;
PathRequester::~PathRequester() = default;

void PathRequester::StartPath(engine::Vec3 start, engine::Vec3 end, Done done) {
  Cancel();
  // Bound afresh each time: the level, its graphs or the enemy's kind may have changed since.
  NavigationGraph* graph = NavigationGraph::Current(engine());
  requester_ = graph ? graph->Requester(Fly) : pathfinding::RouteRequester();
  const bool walker = !Fly;
  auto answer = [self = ref<PathRequester>(), done, start, end, walker](const pathfinding::Route& r) {
    if (!self || !done) return;
    EnemyRoute route;
    route.error = r.error;
    route.vectorPath.reserve(r.waypoints.size() + 1);
    for (const pathfinding::Vec3& p : r.waypoints) route.vectorPath.push_back(FromLib(p));
    if (walker && !route.error) route.vectorPath = WalkerWaypoints(start, end, std::move(route.vectorPath));
    done(route);
  };
  if (requester_.request(ToLib(start), ToLib(end), std::move(answer))) return;
  // No graph of this kind in the level: the straight way, on the next frame as a search would be.
  from_ = start;
  to_ = end;
  done_ = std::move(done);
  straight_ = true;
}

bool PathRequester::Pending() const { return straight_ || requester_.pending(); }

void PathRequester::Cancel() {
  requester_.cancel();
  straight_ = false;
  done_ = nullptr;
}

void PathRequester::on_frame() {
  if (!straight_) return;
  straight_ = false;
  EnemyRoute route;
  route.error = false;
  route.vectorPath = {from_, to_};
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(route);
}

void PathRequester::on_destroy() { Cancel(); }

void RegisterPathRequester(engine::Registry& registry) {
  registry.add<PathRequester>("PathRequester")
      .field("Fly", &PathRequester::Fly)
      .op("Pending", &PathRequester::Pending)
      .op("IsDone", &PathRequester::IsDone);
}

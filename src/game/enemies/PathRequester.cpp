#include "game/enemies/PathRequester.h"

#include <utility>

#include "engine/registry.h"

void PathRequester::StartPath(engine::Vec3 start, engine::Vec3 end, Done done) {
  from_ = start;
  to_ = end;
  done_ = std::move(done);
  pending_ = true;
}

void PathRequester::on_frame() {
  if (!pending_) return;
  pending_ = false;
  EnemyRoute route;
  route.error = false;
  route.vectorPath = {from_, to_};
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(route);
}

void PathRequester::on_destroy() {
  pending_ = false;
  done_ = nullptr;
}

void RegisterPathRequester(engine::Registry& registry) {
  registry.add<PathRequester>("PathRequester")
      .field("Fly", &PathRequester::Fly)
      .op("Pending", &PathRequester::Pending);
}

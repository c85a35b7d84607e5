// A crowd on the march: N walkers carried by hand along a floor towards a lead body, passing through
// one another (their layer does not meet itself), each with a reach trigger that meets only the
// lead's layer, the way the creatures of a level chase the lead animal. The same crowd runs twice in
// the same process: with the reach layer tested by the physics directly (as the game does), and with
// the reach triggers in Box2D's tree.
//   "x_tree"         the direct crowd's frame over the tree crowd's (below 1: the direct test wins)
//   "us_per_walker"  the direct crowd's frame less an empty scene's, per walker; flat from 10 to 1000
//                    is the goal (what is left grows with the pairs of walkers' own bodies)
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "frame_timing.h"

namespace {

constexpr int kLead = 8, kWalkers = 9, kReach = 11;

// Walks towards x = 0 at 2 units a second and turns back past it, as a creature keeps at the lead.
class Walk : public engine::Component {
 public:
  float way = -1;
  void on_fixed_step() override {
    engine::Vec3 p = transform().position();
    if (p.x < -1) way = 1;
    if (p.x > 30) way = -1;
    transform().set_position({p.x + way * 2 * engine().time().fixed_delta, p.y, p.z});
  }
};

void build(engine::Engine& e, int walkers, bool direct) {
  auto& physics = engine::PhysicsSystem::of(e);
  physics.set_layer_collision(kWalkers, kWalkers, false);
  physics.set_layer_collision(kWalkers, kLead, false);
  for (int layer = 0; layer < 32; ++layer) physics.set_layer_collision(kReach, layer, layer == kLead);
  physics.set_layer_tested_directly(kReach, direct);
  e.gravity() = {0, -10, 0};
  auto& floor = e.create_object("Floor");
  floor.transform().set_position({10, -0.5f, 0});
  floor.add<engine::BoxCollider>()->size = {80, 1};
  auto& lead = e.create_object("Lead");
  lead.set_layer(kLead);
  lead.transform().set_position({0, 0.5f, 0});
  lead.add<engine::Rigidbody>()->freeze_rotation = true;
  lead.add<engine::BoxCollider>()->size = {0.6f, 1};
  for (int i = 0; i < walkers; ++i) {
    auto& o = e.create_object("Walker");
    o.set_layer(kWalkers);
    // Forty spots along the floor: the crowd thickens as it grows.
    o.transform().set_position({4 + float(i % 40) * 0.7f, 0.31f, 0});
    o.add<engine::Rigidbody>()->freeze_rotation = true;
    o.add<engine::BoxCollider>()->size = {0.8f, 0.6f};
    o.add<Walk>();
    auto& reach = e.create_object("Reach");
    reach.set_layer(kReach);
    reach.transform().set_parent(&o.transform(), false);
    auto* box = reach.add<engine::BoxCollider>();
    box->size = {2.2f, 0.8f};
    box->is_trigger = true;
  }
  e.step_seconds(1);
}

void BM_MarchingCrowd(benchmark::State& state) {
  int walkers = int(state.range(0));
  double empty, tree;
  {
    engine::Engine base;
    build(base, 0, true);
    empty = bench::frame_seconds(base, 300);
  }
  {
    engine::Engine e;
    build(e, walkers, false);
    tree = bench::frame_seconds(e, walkers >= 1000 ? 30 : 300);
  }
  engine::Engine e;
  build(e, walkers, true);
  double frame = bench::timed_frames(state, e);
  state.counters["x_tree"] = frame / tree;
  state.counters["us_per_walker"] = (frame - empty) * 1e6 / walkers;
}
BENCHMARK(BM_MarchingCrowd)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

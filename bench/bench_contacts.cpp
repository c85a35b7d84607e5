// Contacts: 300 boxes standing on a floor, each touching it every step (a stay a step per pair),
// on objects whose three components do not take contact calls, against the same boxes floating
// apart with nothing touching. "x_apart" is the standing frame over the floating one's, measured in
// the same process; "ns_per_pair" is the difference per touching pair and step.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/engine.h"
#include "frame_timing.h"
#include "engine/physics/physics.h"

namespace {

struct Quiet : engine::Component {};

void build(engine::Engine& e, bool standing, int n) {
  auto& floor = e.create_object("Floor");
  floor.transform().set_position({0, -0.5f, 0});
  floor.add<engine::BoxCollider>()->size = {float(n) * 3 + 10, 1};
  for (int i = 0; i < n; ++i) {
    auto& o = e.create_object("Box");
    o.transform().set_position({-float(n) * 1.5f + float(i) * 3, standing ? 0.5f : 5.0f, 0});
    auto* rb = o.add<engine::Rigidbody>();
    rb->freeze_rotation = true;
    rb->use_gravity = standing;
    o.add<engine::BoxCollider>();
    o.add<Quiet>();
    o.add<Quiet>();
    o.add<Quiet>();
  }
  e.step_seconds(1);
}

void BM_StandingBoxes(benchmark::State& state) {
  const int n = 300;
  double apart;
  {
    engine::Engine base;
    build(base, false, n);
    apart = bench::frame_seconds(base, 200);
  }
  engine::Engine e;
  build(e, true, n);
  double frame = bench::timed_frames(state, e);
  state.counters["x_apart"] = frame / apart;
  // A frame of 1/60 s holds 50/60 physics steps of 0.02 s on average.
  state.counters["ns_per_pair"] = (frame - apart) * 1e9 / n / (50.0 / 60.0);
}
BENCHMARK(BM_StandingBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

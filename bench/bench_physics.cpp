// The physics with crowds: N boxes piled in a pit, touching each other, against the same N boxes
// standing apart on one floor, measured in the same process; and N bullets (kinematic triggers)
// flying, against the spread boxes. "x_spread" is the crowd's frame over the spread one's; the
// "us_per_body" counters divide the physics' share of a frame by the number of bodies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/engine.h"
#include "frame_timing.h"
#include "engine/physics/physics.h"

namespace {

using engine::Vec3;

enum class Crowd { Spread, Pile, Bullets };

class Lane : public engine::Component {
 public:
  void on_fixed_step() override {
    Vec3 p = transform().position();
    if (p.x > 500) transform().set_position({-500, p.y, p.z});
  }
};

void build(engine::Engine& e, Crowd kind, int n) {
  auto wall = [&](Vec3 at, engine::Vec2 size) {
    auto& o = e.create_object("Wall");
    o.transform().set_position(at);
    o.add<engine::BoxCollider>()->size = size;
  };
  if (kind == Crowd::Spread) {
    wall({0, -0.5f, 0}, {float(n) * 3 + 10, 1});
    for (int i = 0; i < n; ++i) {
      auto& o = e.create_object("Box");
      o.transform().set_position({-float(n) * 1.5f + float(i) * 3, 0.5f, 0});
      o.add<engine::Rigidbody>()->freeze_rotation = true;
      o.add<engine::BoxCollider>();
    }
  } else if (kind == Crowd::Pile) {
    int across = int(std::ceil(std::sqrt(float(n))));
    float width = float(across) * 1.02f;
    wall({0, -0.5f, 0}, {width + 4, 1});
    wall({-width / 2 - 0.5f, 50, 0}, {1, 100});
    wall({width / 2 + 0.5f, 50, 0}, {1, 100});
    for (int i = 0; i < n; ++i) {
      auto& o = e.create_object("Box");
      o.transform().set_position({-width / 2 + 0.51f + float(i % across) * 1.02f, 0.5f + float(i / across), 0});
      o.add<engine::Rigidbody>()->freeze_rotation = true;
      o.add<engine::BoxCollider>();
    }
  } else {
    for (int i = 0; i < n; ++i) {
      auto& o = e.create_object("Bullet");
      o.transform().set_position({-500 + float(i % 100) * 10, float(i / 100) * 2, 0});
      auto* rb = o.add<engine::Rigidbody>();
      rb->body_type = engine::RigidbodyType::Kinematic;
      rb->use_gravity = false;
      rb->velocity = {30, 0, 0};
      auto* c = o.add<engine::CircleCollider>();
      c->radius = 0.2f;
      c->is_trigger = true;
      o.add<Lane>();
    }
  }
  // The pile comes to rest and sleeps, as resting bodies do: 300 boxes within 6 s, 1,000 only after
  // some 20 s. Timed any earlier, the frame would be one of a pile still settling, every box awake
  // in one island (about 1.2 us a box, against about 0.1 once it rests).
  e.step_seconds(kind == Crowd::Pile ? 30 : 6);
}

void run(benchmark::State& state, Crowd kind) {
  int n = int(state.range(0));
  double spread;
  {
    engine::Engine base;
    build(base, Crowd::Spread, n);
    spread = bench::frame_seconds(base, 60);
  }
  engine::Engine e;
  build(e, kind, n);
  double frame = bench::timed_frames(state, e);
  state.counters["x_spread"] = frame / spread;
  state.counters["us_per_body"] = frame * 1e6 / n;
  state.counters["us_per_body_spread"] = spread * 1e6 / n;
}

void BM_PileOfBoxes(benchmark::State& state) { run(state, Crowd::Pile); }
BENCHMARK(BM_PileOfBoxes)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FlyingBullets(benchmark::State& state) { run(state, Crowd::Bullets); }
BENCHMARK(BM_FlyingBullets)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

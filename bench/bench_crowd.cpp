// A level frame with a fight's crowd in it: dynamic bodies standing on a floor, animal models
// playing their animations, bullets flying and looping effects, in the proportions of a busy fight
// (50 : 50 : 30 : 10). The same level without the crowd runs in the same process as the baseline.
//   BM_LevelFrameCrowd/140   the fight itself: its time is the frame's cost on one core
//   BM_LevelFrameCrowd/N     N objects in the same proportions; "us_per_object" should stay flat
// Read "x_baseline" (how many times the empty level's frame) and "us_per_object" (the crowd's share
// of the frame divided by the number of its objects).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/engine.h"
#include "frame_timing.h"
#include "engine/particle_effect.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "open_game.h"

namespace {

using engine::Vec3;

// Keeps a bullet inside its lane: it flies on and comes back at the lane's start.
class Lane : public engine::Component {
 public:
  float from = 0, to = 0;
  void on_fixed_step() override {
    Vec3 p = transform().position();
    if (p.x > to) transform().set_position({from, p.y, p.z});
  }
};

const char* const kAnimals[] = {"Fox", "Cat", "Dog", "Pig", "Owl", "Bear", "Frog", "Lion"};

void load_level(engine::Engine& e) {
  bench::OpenGame(e, "1");
}

// Places `count` objects of the fight's mix below the level, where nothing of the level reaches.
void add_crowd(engine::Engine& e, int count) {
  int bodies = count * 50 / 140, models = count * 50 / 140, bullets = count * 30 / 140;
  int effects = count - bodies - models - bullets;
  const float y = -200;
  auto& floor = e.create_object("CrowdFloor");
  floor.transform().set_position({0, y - 0.5f, 0});
  floor.add<engine::BoxCollider>()->size = {float(bodies) * 3 + 10, 1};
  for (int i = 0; i < bodies; ++i) {
    auto& o = e.create_object("Body");
    o.transform().set_position({-float(bodies) * 1.5f + float(i) * 3, y + 0.5f, 0});
    o.add<engine::Rigidbody>()->freeze_rotation = true;
    o.add<engine::BoxCollider>();
    o.add<engine::SpriteRenderer>()->sprite = "Image/Bullets/Pellet";
  }
  for (int i = 0; i < models; ++i) {
    auto& o = e.instantiate_resource(std::string("Prefab/Animals/") + kAnimals[i % 8]);
    o.transform().set_position({float(i) * 3, y + 20, 0});
  }
  for (int i = 0; i < bullets; ++i) {
    auto& o = e.instantiate_resource("Prefab/Bullet/Pellet");
    o.transform().set_position({float(i % 10) * 4, y + 40 + float(i / 10), 0});
    o.get<engine::Rigidbody>()->velocity = {12, 0, 0};
    auto* lane = o.add<Lane>();
    lane->from = -40;
    lane->to = 80;
  }
  for (int i = 0; i < effects; ++i) {
    auto& o = e.instantiate_resource("Prefab/Effect/DOTDamage");
    o.transform().set_position({float(i) * 3, y + 60, 0});
    if (auto* fx = o.get<engine::ParticleEffect>()) fx->play();
  }
  // Let the bodies settle and the effects fill up.
  e.step_seconds(2);
}

void BM_LevelFrameCrowd(benchmark::State& state) {
  int count = int(state.range(0));
  double empty;
  {
    engine::Engine base;
    load_level(base);
    base.step_seconds(1);
    empty = bench::frame_seconds(base, 300);
  }
  engine::Engine e;
  load_level(e);
  add_crowd(e, count);
  double frame = bench::timed_frames(state, e);
  state.counters["x_baseline"] = frame / empty;
  state.counters["us_per_object"] = (frame - empty) * 1e6 / count;
  state.counters["us_empty_level"] = empty * 1e6;
}
BENCHMARK(BM_LevelFrameCrowd)->Arg(10)->Arg(140)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

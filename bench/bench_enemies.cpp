// One frame of a level with enemies chasing the lead animal along their routes and the lead animal's
// bullets in flight (simulation plus building the draw list), against the same level with neither.
//  - BM_LevelFrame/0/0 is the baseline: the lead animal standing in level 1, nothing else moving.
//  - BM_LevelFrame/51/30/0: the enemies of a full level (the cap of 50 plus one) and 30 bullets.
//  - BM_LevelFrame/51/30/10: a full level: its enemies (the cap of 50 plus one), 30 bullets and a tail
//    of 10 animals, each bringing its skill (the third figure, 0 elsewhere).
//  - BM_LevelFrame/N/30 for N = 10, 100, 1000: (time - time of /0/30) / N is the cost of one enemy,
//    which should stay flat as N grows.
// Read the ratios of the pairs' times; the absolute numbers depend on the machine.
#include <benchmark/benchmark.h>

#include "engine/physics/physics.h"
#include "game/enemies/EnemyBullet.h"
#include "level_fight.h"

namespace {

void BM_LevelFrame(benchmark::State& state) {
  bench::FightSetup setup;
  setup.enemies = int(state.range(0));
  setup.bullets = int(state.range(1));
  setup.tail = int(state.range(2));
  // A large crowd takes about ten seconds to gather about the lead animal: timed any earlier, the
  // frame would be one of a crowd still on its way, and would climb with the number of frames the
  // benchmark chooses to run.
  setup.warm_up_frames = 900;
  bench::LevelFight fight(setup);
  if (fight.frozen()) {
    state.SkipWithError("the game stands still: the figures would time a frozen level");
    return;
  }
  for (auto _ : state) fight.Frame();
  state.counters["enemies"] = double(EnemyManager::instance->EnemyNum);
  state.counters["bodies"] = double(engine::PhysicsSystem::of(fight.e).body_count());
  state.counters["enemy_shots"] = double(fight.e.find_components<EnemyBullet>().size());
  state.counters["colliders"] = double(fight.e.find_components<engine::Collider>().size());
}
BENCHMARK(BM_LevelFrame)
    ->Args({0, 0, 0})
    ->Args({0, 30, 0})
    ->Args({51, 30, 0})
    ->Args({51, 30, 10})
    ->Args({10, 30, 0})
    ->Args({100, 30, 0})
    ->Args({1000, 30, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

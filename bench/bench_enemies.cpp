// One frame of a level with enemies chasing the lead animal along their routes and the lead animal's
// bullets in flight (simulation plus building the draw list), against the same level with neither.
//  - BM_LevelFrame/0/0 is the baseline: the lead animal standing in level 1, nothing else moving.
//  - BM_LevelFrame/51/30/0: the enemies of a full level (the cap of 50 plus one) and 30 bullets.
//  - BM_LevelFrame/51/30/10: a full level: its enemies (the cap of 50 plus one), 30 bullets and a tail
//    of 10 animals, each bringing its skill (the third figure, 0 elsewhere).
//  - BM_LevelFrame/N/30 for N = 100, 1000, and BM_CrowdOfTen/k for k = 0 to 9: (time - time of
//    /0/30) over the enemies added (the counter `enemies` less that of /0/30, since a few die to
//    the shots before the timing) is the cost of one enemy, which should stay flat as N grows.
//    Every crowd is brought in over the same stretch of the level; ten enemies are too few to do
//    what a large crowd does (how many still walk, how many strike), so the crowd of ten is timed
//    ten times, over the first hundred places, each its own fight.
// Read the ratios of the pairs' times; the absolute numbers depend on the machine.
#include <benchmark/benchmark.h>

#include "engine/physics/physics.h"
#include "game/enemies/EnemyBullet.h"
#include "level_fight.h"

namespace {

void Fight(benchmark::State& state, bench::FightSetup setup) {
  // A large crowd takes about ten seconds to settle about the lead animal, the near ones striking,
  // the far ones and those under a ledge still walking: timed any earlier, the frame would be one of
  // a crowd still on its way, and would climb with the number of frames the benchmark runs.
  setup.warm_up_frames = 900;
  bench::LevelFight fight(setup);
  if (fight.frozen()) {
    state.SkipWithError("the game stands still: the figures would time a frozen level");
    return;
  }
  for (auto _ : state) fight.Frame();
  state.counters["enemies"] = double(EnemyManager::instance->EnemyNum);
  state.counters["bodies"] = double(engine::PhysicsSystem::of(fight.e).body_count());
  state.counters["asleep"] = double(engine::PhysicsSystem::of(fight.e).sleeping_count());
  state.counters["enemy_shots"] = double(fight.e.find_components<EnemyBullet>().size());
  state.counters["colliders"] = double(fight.e.find_components<engine::Collider>().size());
}

void BM_LevelFrame(benchmark::State& state) {
  bench::FightSetup setup;
  setup.enemies = int(state.range(0));
  setup.bullets = int(state.range(1));
  setup.tail = int(state.range(2));
  Fight(state, setup);
}

void BM_CrowdOfTen(benchmark::State& state) {
  bench::FightSetup setup;
  setup.enemies = 10;
  setup.first_place = 10 * int(state.range(0));
  setup.bullets = 30;
  Fight(state, setup);
}
BENCHMARK(BM_LevelFrame)
    ->Args({0, 0, 0})
    ->Args({0, 30, 0})
    ->Args({51, 30, 0})
    ->Args({51, 30, 10})
    ->Args({100, 30, 0})
    ->Args({1000, 30, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdOfTen)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

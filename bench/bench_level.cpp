// One frame of a level with the lead animal running through it, against the same frame of the same
// level with no lead animal: the ratio is what the lead animal (its controller, physics contacts,
// animation, tail and camera follow) costs per frame.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/resources.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerManager.h"
#include "game/register.h"
#include "game/screens/MainView.h"

namespace {

void StartLevel(engine::Engine& e, bool with_lead) {
  engine::Resources::set_roots({TAILRUN_CONTENT_DIR});
  RegisterGame(e);
  e.set_data_dir("/tmp");
  e.load_scene("Start");
  e.step_frame(1.0f / 60);
  if (with_lead) {
    EventManager::DispatchEvent(Events::ChoosePlayerNum, 1);
    MainManager::instance->demon = false;
    MainManager::instance->LoadLevel("1");
    e.step_frame(1.0f / 60);
    for (auto* v : e.find_components<MainView>()) v->ShowUI();
    InputManager::instance->LeftDown = true;  // run right
  } else {
    e.load_scene("1");
    e.step_frame(1.0f / 60);
  }
  for (int i = 0; i < 30; ++i) e.step_frame(1.0f / 60);
}

void BM_LevelFrameWithLeadAnimal(benchmark::State& state) {
  engine::Engine e;
  StartLevel(e, true);
  for (auto _ : state) e.step_frame(1.0f / 60);
}
BENCHMARK(BM_LevelFrameWithLeadAnimal);

void BM_LevelFrameWithoutLeadAnimal(benchmark::State& state) {
  engine::Engine e;
  StartLevel(e, false);
  for (auto _ : state) e.step_frame(1.0f / 60);
}
BENCHMARK(BM_LevelFrameWithoutLeadAnimal);

}  // namespace

BENCHMARK_MAIN();

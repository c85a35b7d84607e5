// The screens in a level: a frame of a level with its HUD (the control layer and the status panel)
// standing unchanged, against the same frame with the HUD's canvases hidden, in the same process.
// "us_hud" is what the unchanged HUD adds to a frame; "x_hidden" the ratio of the two frames.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/engine.h"
#include "frame_timing.h"
#include "engine/ui/canvas.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/screens/MainView.h"
#include "open_game.h"

namespace {

void start_level(engine::Engine& e) {
  bench::OpenGame(e, "Start");
  EventManager::DispatchEvent(Events::ChoosePlayerNum, 1);
  MainManager::instance->demon = false;
  MainManager::instance->LoadLevel("1");
  e.step_frame(1.0f / 60);
  for (auto* v : e.find_components<MainView>()) v->ShowUI();
  e.step_seconds(1);
}

void BM_LevelFrameWithHud(benchmark::State& state) {
  double hidden;
  {
    engine::Engine base;
    start_level(base);
    for (auto* c : base.find_components<engine::Canvas>()) c->game_object().set_active(false);
    base.step_frame(1.0f / 60);
    hidden = bench::frame_seconds(base, 300);
  }
  engine::Engine e;
  start_level(e);
  double frame = bench::timed_frames(state, e);
  state.counters["us_hud"] = (frame - hidden) * 1e6;
  state.counters["x_hidden"] = frame / hidden;
}
BENCHMARK(BM_LevelFrameWithHud)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

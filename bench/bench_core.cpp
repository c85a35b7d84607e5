// The engine's hot paths against plain C++ doing the same work in the same process:
//  - one event dispatch to 20 listeners vs 20 calls through std::function;
//  - one frame of 1,000 objects with one component each vs 1,000 virtual calls in a loop.
// Read the ratio of the pairs' times; the absolute numbers depend on the machine.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "game/core/EventManager.h"

namespace {

struct Counter : engine::Component {
  int hits = 0;
  void On(int v) { hits += v; }
};

void BM_Dispatch20Listeners(benchmark::State& state) {
  engine::Engine e;
  std::vector<Counter*> listeners;
  for (int i = 0; i < 20; ++i) listeners.push_back(e.create_object("l").add<Counter>());
  for (auto* l : listeners) EventManager::AddEvent("Bench", l, &Counter::On);
  for (auto _ : state) EventManager::DispatchEvent("Bench", 1);
  benchmark::DoNotOptimize(listeners[19]->hits);
}
BENCHMARK(BM_Dispatch20Listeners);

void BM_Baseline20FunctionCalls(benchmark::State& state) {
  struct Plain {
    int hits = 0;
    void On(int v) { hits += v; }
  };
  std::vector<Plain> listeners(20);
  std::vector<std::function<void(int)>> calls;
  for (auto& l : listeners) calls.push_back([&l](int v) { l.On(v); });
  for (auto _ : state)
    for (auto& c : calls) c(1);
  benchmark::DoNotOptimize(listeners[19].hits);
}
BENCHMARK(BM_Baseline20FunctionCalls);

class Spinner : public engine::Component {
 public:
  float angle = 0;
  void on_frame() override { angle += 90.0f * engine().time().delta; }
};

void BM_Frame1000Objects(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < 1000; ++i) e.create_object("o").add<Spinner>();
  e.step_frame(1.0f / 60);
  for (auto _ : state) e.step_frame(1.0f / 60);
}
BENCHMARK(BM_Frame1000Objects);

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void update(float dt) = 0;
};
struct PlainSpinner : PlainBase {
  float angle = 0;
  void update(float dt) override { angle += 90.0f * dt; }
};

void BM_Baseline1000VirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(std::make_unique<PlainSpinner>());
  for (auto _ : state) {
    for (auto& o : objects) o->update(1.0f / 60);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Baseline1000VirtualCalls);

}  // namespace

BENCHMARK_MAIN();

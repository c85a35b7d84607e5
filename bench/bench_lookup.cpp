// Finding components: all components of one type among 1,000 objects (50 of them match), and one
// component on an object of eight, against plain C++ doing the same with what it already holds
// (copying a list of 50 pointers; reading a pointer). "x_plain" is the lookup's time over the plain
// one's, measured in the same process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/engine.h"

namespace {

struct Marker : engine::Component {};
struct Other : engine::Component {};
struct Filler : engine::Component {};
struct Last : engine::Component {};

template <class F>
double seconds_per_call(F&& f, int calls) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

void BM_FindComponentsOf1000Objects(benchmark::State& state) {
  engine::Engine e;
  std::vector<Marker*> plain;
  for (int i = 0; i < 1000; ++i) {
    auto& o = e.create_object("o");
    o.add<Other>();
    o.add<Filler>();
    if (i % 20 == 0) plain.push_back(o.add<Marker>());
  }
  double base = seconds_per_call(
      [&] {
        std::vector<Marker*> copy(plain);
        benchmark::DoNotOptimize(copy.data());
      },
      20000);
  double total = 0;
  long n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto found = e.find_components<Marker>();
    benchmark::DoNotOptimize(found.data());
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++n;
  }
  state.counters["x_plain"] = total / double(n) / base;
}
BENCHMARK(BM_FindComponentsOf1000Objects);

void BM_GetOnObjectOfEight(benchmark::State& state) {
  engine::Engine e;
  auto& o = e.create_object("o");
  for (int i = 0; i < 7; ++i) o.add<Filler>();
  Last* last = o.add<Last>();
  Last* volatile held = last;
  double base = seconds_per_call([&] { benchmark::DoNotOptimize(held); }, 200000);
  double total = 0;
  long n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(o.get<Last>());
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 100;
    ++n;
  }
  state.counters["ns_per_get"] = total / double(n) * 1e9;
  state.counters["x_plain"] = total / double(n) / base;
}
BENCHMARK(BM_GetOnObjectOfEight);

}  // namespace

BENCHMARK_MAIN();

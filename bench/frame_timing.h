// Wall-clock timing of engine frames for the benchmarks: each figure is compared with a baseline
// timed the same way in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/engine.h"

namespace bench {

// Mean seconds of one 1/60 s frame over `frames` frames.
inline double frame_seconds(engine::Engine& e, int frames) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) e.step_frame(1.0f / 60);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// Steps one 1/60 s frame per benchmark iteration and returns the mean seconds of a frame.
inline double timed_frames(benchmark::State& state, engine::Engine& e) {
  double total = 0;
  long frames = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    e.step_frame(1.0f / 60);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++frames;
  }
  return total / double(frames);
}

}  // namespace bench

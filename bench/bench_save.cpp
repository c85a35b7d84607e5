// Writing and reading a typical save against a plain copy of the same bytes out and back in.
// The counter "x_plain" is how many times longer the save takes than the plain copy, measured in the
// same process so that the machine's speed drops out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

#include "game/core/save_format.h"

namespace {

SaveData typical_save() {
  SaveData d;
  d.PlayerName = "\xE7\x8E\xA9\xE5\xAE\xB6";
  d.LanguageType = LanguageType::English;
  d.DiamondNum = 12345;
  d.BgVlu = 0.8f;
  d.EffectVlu = 0.6f;
  for (int i = 1; i <= 20; ++i) d.AnimalsDic[std::to_string(i)] = true;
  d.PermitLevel = 31;
  d.PermitExp = 70;
  for (int i = 1; i <= 30; ++i) d.PermitDic[std::to_string(i)] = true;
  for (int i = 1; i <= 30; ++i) d.FreeDic[std::to_string(i)] = true;
  d.HaveMaxLV = 42;
  return d;
}

// Copies the bytes out to a buffer and back, touching every byte as a reader would.
size_t plain_round_trip(const std::string& bytes, std::string& out, std::string& back) {
  out.resize(bytes.size());
  std::memcpy(out.data(), bytes.data(), bytes.size());
  back.assign(out.data(), out.size());
  size_t sum = 0;
  for (unsigned char c : back) sum += c;
  return sum;
}

double seconds_per_plain_round_trip(const std::string& bytes) {
  std::string out, back;
  const int rounds = 20000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(plain_round_trip(bytes, out, back));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_SaveEncodeDecode(benchmark::State& state) {
  const SaveData save = typical_save();
  const double plain = seconds_per_plain_round_trip(encode_save(save));
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const std::string bytes = encode_save(save);
    benchmark::DoNotOptimize(decode_save(bytes).DiamondNum);
  }
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
  state.counters["bytes"] = static_cast<double>(encode_save(save).size());
  state.counters["x_plain"] = took / plain;
}
BENCHMARK(BM_SaveEncodeDecode);

void BM_PlainCopy(benchmark::State& state) {
  const std::string bytes = encode_save(typical_save());
  std::string out, back;
  for (auto _ : state) benchmark::DoNotOptimize(plain_round_trip(bytes, out, back));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainCopy);

}  // namespace

BENCHMARK_MAIN();

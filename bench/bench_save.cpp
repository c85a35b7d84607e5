// Writing and reading a typical save against a plain copy of the same bytes out and back in, and
// writing the save file to disk against a plain write and fsync of the same bytes.
// The counter "x_plain" is how many times longer the save takes than the plain work, measured in the
// same process so that the machine's speed drops out.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/data_file.h"
#include "game/core/save_file.h"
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

// A folder of its own beside where the game keeps its data (the same file system as a real save).
struct BenchDir {
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tailrun-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// The baseline: the same bytes written over one file and flushed to disk, nothing more.
void plain_write_fsync(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (::write(fd, bytes.data(), bytes.size()) < 0) std::abort();
  ::fsync(fd);
  ::close(fd);
}

double seconds_per_plain_write(const std::string& path, const std::string& bytes, int rounds) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) plain_write_fsync(path, bytes);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

// A save whose content changed (the balance moves every time), written with its full durability:
// temporary file, fsync, the earlier save kept as the backup, rename, folder fsync. The baseline runs
// in the same process before and after, and the slower of its two figures counts, so a disk that
// warms up during the run does not flatter the save.
void BM_SaveFileWrite(benchmark::State& state) {
  BenchDir dir;
  const std::string plain_path = dir.path + "/plain";
  SaveData save = typical_save();
  const std::string bytes = encode_save(save);
  const double plain_before = seconds_per_plain_write(plain_path, bytes, 200);
  SaveFile file(dir.path);
  int64_t n = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    save.DiamondNum = static_cast<int32_t>(++n);
    file.write(save);
  }
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
  const double plain_after = seconds_per_plain_write(plain_path, bytes, 200);
  state.counters["us_plain"] = 1e6 * std::max(plain_before, plain_after);
  state.counters["us_save"] = 1e6 * took;
  state.counters["x_plain"] = took / std::max(plain_before, plain_after);
}
BENCHMARK(BM_SaveFileWrite)->Iterations(300)->Unit(benchmark::kMicrosecond);

// What the frame pays for a save when the writer has a thread: the encoding and the hand-over.
void BM_SaveFileSubmitOffThread(benchmark::State& state) {
  BenchDir dir;
  const std::string bytes = encode_save(typical_save());
  const double plain = seconds_per_plain_write(dir.path + "/plain", bytes, 200);
  engine::DataFileWriter writer(true);
  SaveFile file(dir.path);
  SaveData save = typical_save();
  int64_t n = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    save.DiamondNum = static_cast<int32_t>(++n);
    file.submit(save, writer);
  }
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
  writer.flush();
  state.counters["x_plain"] = took / plain;
}
BENCHMARK(BM_SaveFileSubmitOffThread)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

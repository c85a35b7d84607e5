/*
 * Fingerprints the content, saves and restores the data folder's files, issues digests by game
 * time, and hooks the recorder or replayer into the input. While recording, `admit` passes each
 * event to the writer and lets it through. In a replay, `start` comes first; then each
 * `before_frame` applies one frame's events with `feeding_` set, and `check` compares digests once
 * that frame has been stepped. Both destructors set the tap to null without looking at who set it
 * last.
 */
#include "app/replay/replay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/replay/state_digest.h"
#include "engine/data_file.h"
#include "engine/engine.h"

namespace fs = std::filesystem;

namespace {

// The files of the data folder that make a run's start: the save and the copy it falls back on.
constexpr const char* kDataFiles[] = {"SaveData", "SaveData.bak"};
constexpr size_t kDataFileLimit = 16u << 20;

}  // namespace

// Paths are relative, so the same content in another place gives the same version. Each file's
// size goes in before its bytes, which keeps the end of one file from passing for the start of the
// next.
std::string ContentVersion(const std::string& content_dir) {
  std::vector<std::string> paths;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(content_dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) paths.push_back(fs::relative(it->path(), content_dir, ec).generic_string());
  std::sort(paths.begin(), paths.end());  // the same order on every file system
  Fnv64 d;
  std::string bytes;
  for (const std::string& p : paths) {
    d.text(p);
    std::ifstream in(content_dir + "/" + p, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    d.number(uint64_t(bytes.size()));
    d.bytes(bytes.data(), bytes.size());
  }
  return d.hex();
}

std::vector<Recording::File> DataFolderFiles(const std::string& data_dir) {
  std::vector<Recording::File> files;
  for (const char* name : kDataFiles) {
    Recording::File f{name, {}};
    int err = engine::read_data_file(data_dir + "/" + name, kDataFileLimit, f.bytes);
    // A file that cannot be read is left out, and `RestoreDataFolder` then makes sure a replay
    // starts without it too.
    if (err == 0) files.push_back(std::move(f));
  }
  return files;
}

void RestoreDataFolder(const std::string& data_dir, const std::vector<Recording::File>& files) {
  for (const char* name : kDataFiles) {
    std::error_code ec;
    fs::remove(data_dir + "/" + name, ec);
  }
  for (const Recording::File& f : files) {
    const std::string path = data_dir + "/" + f.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(f.bytes.data(), std::streamsize(f.bytes.size()));
    // Written data may still sit in the buffer, so a failure may show only after the flush.
    if (!out.flush()) throw std::runtime_error("cannot write \"" + path + "\" for the replay");
  }
}

void DigestClock::tell(engine::Engine& engine, bool whole) {
  char seconds[32];
  // Whole seconds as whole numbers (frame times of 1/60 s add up to a hair more or less).
  if (whole)
    std::snprintf(seconds, sizeof seconds, "%ld", whole_);
  else
    std::snprintf(seconds, sizeof seconds, "%.9g", seconds_);
  const std::string hash = StateDigest(engine);
  for (auto& sink : sinks_) sink(seconds, hash);
}

// Gives at most one digest a frame: going from 0.9 s to 3.4 s tells 3 and passes over 1 and 2.
void DigestClock::after_frame(engine::Engine& engine, float dt) {
  seconds_ += dt;
  told_now_ = false;
  if (sinks_.empty() || seconds_ + 1e-9 < double(whole_ + 1)) return;
  // Needs the same slack as the test above: 1.9999999995 passes for 2 there, but would be cut to 1
  // here without it.
  whole_ = long(seconds_ + 1e-9);
  tell(engine, true);
  told_now_ = true;
}

void DigestClock::at_end(engine::Engine& engine) {
  if (!sinks_.empty() && !told_now_) tell(engine, false);
  told_now_ = true;
}

// The writer's constructor throws if the file cannot be opened, and the tap is then not set.
RunRecorder::RunRecorder(const std::string& path, const Recording& start) : writer_(path, start) {
  engine::Input::set_tap(this);
}

RunRecorder::~RunRecorder() { engine::Input::set_tap(nullptr); }

RunReplayer::~RunReplayer() { engine::Input::set_tap(nullptr); }

void RunReplayer::start() {
  engine::Input::set_tap(this);
  feeding_ = true;
  engine::Input::set_window_size(r_.window_width, r_.window_height);
  feeding_ = false;
}

// Leaves `dt` alone when it returns false. `next_` already counts this frame when the events are
// applied, so after the step it matches the `after_frame` of a digest taken there.
bool RunReplayer::before_frame(float& dt) {
  if (next_ >= r_.frames.size()) return false;
  const Recording::Frame& f = r_.frames[next_++];
  feeding_ = true;
  for (const engine::InputEvent& e : f.events) engine::Input::apply(e);
  feeding_ = false;
  dt = f.dt;
  return true;
}

// With digests after frames 60 and 120 and `next_` at 61, the first is skipped and the second
// stays for later. `seconds` only goes into the message; the match is by frame count.
void RunReplayer::check(const std::string& seconds, const std::string& hash) {
  while (next_digest_ < r_.digests.size() && r_.digests[next_digest_].after_frame < next_) ++next_digest_;
  if (next_digest_ >= r_.digests.size() || r_.digests[next_digest_].after_frame != next_) return;
  const Recording::Digest& d = r_.digests[next_digest_++];
  // Just the first difference is kept, as later ones may simply follow from it.
  if (difference_.empty() && d.hash != hash)
    difference_ = "the replay went another way by " + seconds + " s of game time (frame " + std::to_string(next_) +
                  "): the recording's state was " + d.hash + ", the replay's is " + hash;
}

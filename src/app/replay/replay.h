// Recording a run as it plays and playing a recording back: the recorder hears every input the game
// gets (the window's, a bot's) and writes it with each frame's time; the replayer feeds a recording's
// input in its place, frame by frame, and checks the state digests it kept as it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/replay/recording.h"
#include "engine/input/input.h"

namespace engine {
class Engine;
}

// A hash over the files of a content folder (their paths and bytes): the content's version.
std::string ContentVersion(const std::string& content_dir);

// The data folder's files a run starts from, as a recording keeps them.
std::vector<Recording::File> DataFolderFiles(const std::string& data_dir);
// Puts a recording's files in the data folder, and takes away the save files it did not have.
void RestoreDataFolder(const std::string& data_dir, const std::vector<Recording::File>& files);

// Says the state digest each whole second of game time: to a stream (--digest), to a recording.
class DigestClock {
 public:
  using Sink = std::function<void(const std::string& seconds, const std::string& hash)>;
  void add_sink(Sink sink) { sinks_.push_back(std::move(sink)); }
  bool active() const { return !sinks_.empty(); }
  // After each frame: `dt` the frame's time.
  void after_frame(engine::Engine& engine, float dt);
  // At the end of a run: the digest of where it stopped, unless a whole second just printed it.
  void at_end(engine::Engine& engine);

 private:
  void tell(engine::Engine& engine, bool whole);
  std::vector<Sink> sinks_;
  double seconds_ = 0;
  long whole_ = 0;
  bool told_now_ = false;
};

class RunRecorder : public engine::InputTap {
 public:
  RunRecorder(const std::string& path, const Recording& start);
  ~RunRecorder() override;
  bool admit(const engine::InputEvent& e) override {
    writer_.event(e);
    return true;
  }
  void frame(float dt) { writer_.frame(dt); }
  void digest(const std::string& seconds, const std::string& hash) { writer_.digest(seconds, hash); }
  void end() { writer_.end(); }

 private:
  RecordingWriter writer_;
};

class RunReplayer : public engine::InputTap {
 public:
  explicit RunReplayer(Recording recording) : r_(std::move(recording)) {}
  ~RunReplayer() override;
  const Recording& recording() const { return r_; }
  // Only the recording's own events get through.
  bool admit(const engine::InputEvent&) override { return feeding_; }
  // Takes the input over: from now on only the recording's events get through, starting with the
  // window's size it was recorded at.
  void start();
  // Before a frame: feeds its events and gives its time; false once the recording is over.
  bool before_frame(float& dt);
  // The digest the recording kept after `frames` frames with game time `seconds`, if any. The first
  // difference is kept (see differs()).
  void check(const std::string& seconds, const std::string& hash);
  bool differs() const { return !difference_.empty(); }
  const std::string& difference() const { return difference_; }
  size_t frames_played() const { return next_; }

 private:
  Recording r_;
  size_t next_ = 0;
  size_t next_digest_ = 0;
  bool feeding_ = false;
  std::string difference_;
};

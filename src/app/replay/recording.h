// A recorded run: what it started from (the seed, the content's version, the system's languages, the
// window's size and the data folder's files) and every input it got, frame by frame, with the time
// each frame stepped, and the state digest once a second of game time so that a replay can tell where
// it first went another way.
//
// The file is text, one record a line, written as the run goes (a run that crashes leaves all but its
// last moments):
//   tailrun-recording 1
//   seed N | content HEX | locale NAME | window W H | scene NAME | level NAME ANIMAL |
//   ads placement|object MODE | file NAME HEXBYTES   the start, then "begin"
//   p down|move|up POINTER X Y        a pointer event (window pixels)
//   a ACTION down|up DEVICE           an action held or let go outright
//   s ACTION SOURCE down|up DEVICE    one key or button of an action
//   r                                 every action and pointer let go
//   w W H                             the window's new size
//   f DT [N]                          a frame (N frames) of DT seconds, after the events above it
//   d SECONDS HASH                    the state digest after the frame above
//   end                               the run ended here
// Numbers of seconds and pixels are written with nine significant digits, which gives back the exact
// float that was recorded.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/input.h"

struct Recording {
  uint32_t seed = 0;
  std::string content;               // the content's version: a hash over its files
  std::vector<std::string> locales;  // the system's preferred languages at the start
  int window_width = 1920, window_height = 1080;
  std::string scene = "Start";  // the first scene
  std::string level;            // a level the run went straight into, with ...
  int animal = 1;               // ... this lead animal
  std::string ads_placement;    // how the two ad networks behave ("" as they come)
  std::string ads_object;
  struct File {
    std::string name;
    std::string bytes;
  };
  std::vector<File> files;  // the data folder's files the run started from (the save and its backup)

  struct Frame {
    float dt = 0;
    std::vector<engine::InputEvent> events;  // fed before the frame is stepped
  };
  std::vector<Frame> frames;
  struct Digest {
    size_t after_frame = 0;  // frames played when it was taken
    std::string seconds;     // game time, as printed
    std::string hash;
  };
  std::vector<Digest> digests;
  bool ended = false;  // the run came to its end (no crash cut it short)
};

// Reads a recording; std::runtime_error naming the file and line when it is not one.
Recording ReadRecording(const std::string& path);

// Writes a recording line by line as the run goes.
class RecordingWriter {
 public:
  // Opens `path` and writes the start; std::runtime_error when it cannot.
  RecordingWriter(const std::string& path, const Recording& start);
  ~RecordingWriter();
  void event(const engine::InputEvent& e);
  void frame(float dt);
  void digest(const std::string& seconds, const std::string& hash);
  // The last line; the file is complete.
  void end();

 private:
  void flush_frames();
  std::ofstream out_;
  std::string path_;
  float pending_dt_ = 0;
  long pending_frames_ = 0;
};

// The hexadecimal form of bytes and back (false when `hex` is not one).
std::string ToHex(const std::string& bytes);
bool FromHex(const std::string& hex, std::string& bytes);

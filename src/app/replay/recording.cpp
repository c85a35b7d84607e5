/*
 * Turns a text recording into a `Recording` and writes one out again. The reader splits each line
 * into words and lets `LineReader` check them; lines before "begin" fill the start, and later ones
 * gather events until an "f" line hands them to a frame. The writer emits the same grammar in the
 * order its methods are called, holding back only a run of equal frames. Both sides share the
 * magic line and the name tables, so a change to a record has to be made in both.
 */
#include "app/replay/recording.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace {

constexpr const char* kMagic = "tailrun-recording 1";
// The position of a name is the value of `engine::PointerEvent::Kind`: the writer indexes with the
// enum and the reader casts the index back. Reordering either one alone changes what a recording
// means.
constexpr const char* kKinds[] = {"down", "move", "up"};
// Tied to `engine::Device` by position in the same way; `LineReader::device` also has the length 4
// written into its loop.
constexpr const char* kDevices[] = {"Touch", "Mouse", "Keyboard", "Controller"};

// A 1/60 s frame comes out as "0.0166666675", which `strtof` turns back into the same float, so a
// replay steps by the very time that was recorded.
std::string number(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", double(f));
  return buf;
}

// The checked view of one line's words. It keeps a reference to the path, so it must not outlive
// the caller's string, but has its own copy of the words.
class LineReader {
 public:
  LineReader(const std::string& path, std::vector<std::string> words, size_t line)
      : path_(path), words_(std::move(words)), line_(line) {}
  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error("the recording \"" + path_ + "\", line " + std::to_string(line_) + ": " + why);
  }
  // `n` counts the key too: "window W H" calls need(3) and the message says 2 values.
  // `ReadRecording` calls it before it indexes `words` directly, as `operator[]` checks nothing.
  void need(size_t n) const {
    if (words_.size() != n) fail("\"" + words_[0] + "\" takes " + std::to_string(n - 1) + " values");
  }
  const std::string& word(size_t i) const { return words_.at(i); }
  float real(size_t i) const {
    const std::string& w = words_.at(i);
    char* end = nullptr;
    // `strtof` sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    float v = std::strtof(w.c_str(), &end);
    // `*end` catches trailing characters ("1.5x"), and `isfinite` catches "nan" and "inf", which
    // `strtof` parses without complaint.
    if (w.empty() || *end || errno == ERANGE || !std::isfinite(v)) fail("\"" + w + "\" is not a number");
    return v;
  }
  // Both bounds are inclusive. Callers pass bounds that fit the type they cast the result to, so
  // those casts lose nothing.
  long long whole(size_t i, long long lo, long long hi) const {
    const std::string& w = words_.at(i);
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(w.c_str(), &end, 10);
    if (w.empty() || *end || errno == ERANGE || v < lo || v > hi)
      fail("\"" + w + "\" is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
  }
  bool held(size_t i) const {
    if (words_.at(i) == "down") return true;
    if (words_.at(i) == "up") return false;
    fail("\"" + words_.at(i) + "\" is neither down nor up");
  }
  engine::Action action(size_t i) const {
    engine::Action a;
    if (!engine::Input::action_from_name(words_.at(i), a)) fail("\"" + words_.at(i) + "\" is not an action");
    return a;
  }
  engine::Device device(size_t i) const {
    for (size_t d = 0; d < 4; ++d)
      if (words_.at(i) == kDevices[d]) return engine::Device(d);
    fail("\"" + words_.at(i) + "\" is not a device");
  }

 private:
  const std::string& path_;
  std::vector<std::string> words_;
  size_t line_;
};

}  // namespace

std::string ToHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, so that a byte from 0x80 up does not shift to a negative index. 0xAF gives
  // digits[10] and digits[15], "af".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Takes lower-case digits only, the form `ToHex` writes. "4f" becomes 4 * 16 + 15 = 79. When a bad
// digit turns up midway, `bytes` is left holding the pairs decoded before it.
bool FromHex(const std::string& hex, std::string& bytes) {
  if (hex.size() % 2) return false;
  auto value = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  bytes.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = value(hex[i]), lo = value(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes += char(hi * 16 + lo);
  }
  return true;
}

// A recording without an "end" line is still returned, with `ended` false, so a run cut short can
// be replayed.
Recording ReadRecording(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the recording \"" + path + "\"");
  Recording r;
  std::string text;
  size_t line = 0;
  bool begun = false;
  std::vector<engine::InputEvent> events;
  while (std::getline(in, text)) {
    ++line;
    std::istringstream words_in(text);
    std::vector<std::string> words;
    for (std::string w; words_in >> w;) words.push_back(w);
    if (line == 1) {
      // The first line is compared as raw text, not as words, so even a trailing space makes it
      // fail.
      if (text != kMagic) throw std::runtime_error("\"" + path + "\" is not a recording of a run (no \"" + kMagic + "\" line)");
      continue;
    }
    if (words.empty()) continue;
    LineReader l(path, words, line);
    const std::string& k = words[0];
    // Blank lines were skipped above, so they alone may come after "end".
    if (r.ended) l.fail("nothing may follow \"end\"");
    if (!begun) {
      if (k == "seed") {
        l.need(2);
        r.seed = uint32_t(l.whole(1, 0, 4294967295ll));
      } else if (k == "content") {
        l.need(2);
        r.content = words[1];
      } else if (k == "locale") {
        l.need(2);
        // Each "locale" line adds one and their order is kept; a repeated "seed" or "scene" line
        // overwrites the earlier value instead.
        r.locales.push_back(words[1]);
      } else if (k == "window") {
        l.need(3);
        r.window_width = int(l.whole(1, 1, 100000));
        r.window_height = int(l.whole(2, 1, 100000));
      } else if (k == "scene") {
        l.need(2);
        r.scene = words[1];
      } else if (k == "level") {
        l.need(3);
        r.level = words[1];
        r.animal = int(l.whole(2, 1, 1000000));
      } else if (k == "ads") {
        l.need(3);
        if (words[1] == "placement")
          r.ads_placement = words[2];
        else if (words[1] == "object")
          r.ads_object = words[2];
        else
          l.fail("\"" + words[1] + "\" is not an ad network");
      } else if (k == "file") {
        l.need(3);
        Recording::File f{words[1], {}};
        // `RestoreDataFolder` appends this name to the data folder's path, so a "/" would lead
        // into another directory, and "." or ".." would name a directory.
        if (f.name.find('/') != std::string::npos || f.name == "." || f.name == "..")
          l.fail("\"" + f.name + "\" is not a file name of the data folder");
        if (!FromHex(words[2], f.bytes)) l.fail("the file's bytes are not hexadecimal");
        r.files.push_back(std::move(f));
      } else if (k == "begin") {
        begun = true;
      } else {
        l.fail("\"" + k + "\" before \"begin\"");
      }
      continue;
    }
    engine::InputEvent e;
    if (k == "p") {
      l.need(5);
      e.kind = engine::InputEvent::Kind::Pointer;
      bool known = false;
      for (int i = 0; i < 3; ++i)
        if (words[1] == kKinds[i]) {
          e.pointer.kind = engine::PointerEvent::Kind(i);
          known = true;
        }
      if (!known) l.fail("\"" + words[1] + "\" is not down, move or up");
      e.pointer.pointer = l.whole(2, -1000000000000ll, 1000000000000ll);
      e.pointer.position = {l.real(3), l.real(4)};
      events.push_back(e);
    } else if (k == "a") {
      l.need(4);
      e.kind = engine::InputEvent::Kind::Action;
      e.action = l.action(1);
      e.held = l.held(2);
      e.device = l.device(3);
      events.push_back(e);
    } else if (k == "s") {
      l.need(5);
      e.kind = engine::InputEvent::Kind::Source;
      e.action = l.action(1);
      e.source = l.whole(2, -1000000000000ll, 1000000000000ll);
      e.held = l.held(3);
      e.device = l.device(4);
      events.push_back(e);
    } else if (k == "r") {
      l.need(1);
      e.kind = engine::InputEvent::Kind::ReleaseAll;
      events.push_back(e);
    } else if (k == "w") {
      l.need(3);
      e.kind = engine::InputEvent::Kind::WindowSize;
      e.width = int(l.whole(1, 1, 100000));
      e.height = int(l.whole(2, 1, 100000));
      events.push_back(e);
    } else if (k == "f") {
      // The count is optional, so `need`, which takes one exact size, does not fit here.
      if (words.size() != 2 && words.size() != 3) l.fail("\"f\" takes a frame time and a count");
      float dt = l.real(1);
      if (dt < 0 || dt > 1) l.fail("a frame of " + words[1] + " s");
      long long n = words.size() == 3 ? l.whole(2, 1, 100000000) : 1;
      // The waiting events all go to the first of the `n` frames. Two "p" lines and then "f
      // 0.0166666675 3" give one frame with two events and two with none.
      for (long long i = 0; i < n; ++i) {
        r.frames.push_back({dt, std::move(events)});
        // A moved-from vector may hold anything, so it is emptied before the next events are
        // added.
        events.clear();
      }
    } else if (k == "d") {
      l.need(3);
      // The count of frames so far ties the digest to its place: one that follows the third frame
      // gets 3, which `RunReplayer::check` compares with its own count.
      r.digests.push_back({r.frames.size(), words[1], words[2]});
    } else if (k == "end") {
      l.need(1);
      r.ended = true;
    } else {
      l.fail("\"" + k + "\" is not a record of a recording");
    }
  }
  if (!begun) throw std::runtime_error("the recording \"" + path + "\" has no \"begin\" line");
  // Events after the last frame were never played.
  return r;
}

// All start records have to come before "begin", because the reader refuses them after it. The
// flush hands the start to the system before any frame is played.
RecordingWriter::RecordingWriter(const std::string& path, const Recording& start) : path_(path) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) throw std::runtime_error("cannot write the recording \"" + path + "\"");
  out_ << kMagic << "\n"
       << "seed " << start.seed << "\n"
       << "content " << start.content << "\n";
  // An empty name or one with white space would change the number of words on the line, and the
  // reader would then reject the whole recording, so such a locale is left out.
  for (const std::string& l : start.locales)
    if (!l.empty() && l.find_first_of(" \t\r\n") == std::string::npos) out_ << "locale " << l << "\n";
  out_ << "window " << start.window_width << " " << start.window_height << "\n";
  out_ << "scene " << start.scene << "\n";
  if (!start.level.empty()) out_ << "level " << start.level << " " << start.animal << "\n";
  if (!start.ads_placement.empty()) out_ << "ads placement " << start.ads_placement << "\n";
  if (!start.ads_object.empty()) out_ << "ads object " << start.ads_object << "\n";
  for (const Recording::File& f : start.files) out_ << "file " << f.name << " " << ToHex(f.bytes) << "\n";
  out_ << "begin\n";
  out_.flush();
}

// Writes the frames still held back but no "end" line, so a writer dropped without `end()` leaves
// a recording that reads as cut short.
RecordingWriter::~RecordingWriter() { flush_frames(); }

// Has to run before any other record is written: an event or digest belongs where it stands among
// the "f" lines, and held-back frames came before it.
void RecordingWriter::flush_frames() {
  if (!pending_frames_) return;
  out_ << "f " << number(pending_dt_);
  if (pending_frames_ > 1) out_ << " " << pending_frames_;
  out_ << "\n";
  pending_frames_ = 0;
}

void RecordingWriter::event(const engine::InputEvent& e) {
  flush_frames();
  switch (e.kind) {
    case engine::InputEvent::Kind::Pointer:
      out_ << "p " << kKinds[int(e.pointer.kind)] << " " << e.pointer.pointer << " " << number(e.pointer.position.x)
           << " " << number(e.pointer.position.y) << "\n";
      break;
    case engine::InputEvent::Kind::Action:
      out_ << "a " << engine::Input::action_name(e.action) << " " << (e.held ? "down" : "up") << " "
           << kDevices[int(e.device)] << "\n";
      break;
    case engine::InputEvent::Kind::Source:
      out_ << "s " << engine::Input::action_name(e.action) << " " << e.source << " " << (e.held ? "down" : "up")
           << " " << kDevices[int(e.device)] << "\n";
      break;
    case engine::InputEvent::Kind::ReleaseAll: out_ << "r\n"; break;
    case engine::InputEvent::Kind::WindowSize: out_ << "w " << e.width << " " << e.height << "\n"; break;
  }
}

// Folds equal frames into one line: 120 frames of 1/60 s with nothing between them become "f
// 0.0166666675 120". `event` flushes first, so just the first frame of such a run can have events.
// The times are compared exactly, since a merged frame is replayed with the shared value.
void RecordingWriter::frame(float dt) {
  if (pending_frames_ && dt != pending_dt_) flush_frames();
  pending_dt_ = dt;
  ++pending_frames_;
}

void RecordingWriter::digest(const std::string& seconds, const std::string& hash) {
  flush_frames();
  out_ << "d " << seconds << " " << hash << "\n";
  out_.flush();  // a crash keeps the run up to here
}

void RecordingWriter::end() {
  flush_frames();
  out_ << "end\n";
  out_.flush();
  // A stream stays failed once a write fails, so this one check also reports failures from earlier
  // in the run.
  if (!out_) throw std::runtime_error("cannot write the recording \"" + path_ + "\"");
}

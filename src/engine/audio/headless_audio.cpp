#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_internal.h"
#include "engine/engine.h"
#include "engine/resource_read.h"
#include "engine/resources.h"

namespace engine {
namespace {

// The bytes pass through uint8_t because char may be signed, and a value from 0x80 up would then
// fill the higher bits with ones. Bytes 44 AC 00 00 give 44100. The caller makes sure that four
// bytes are there.
uint32_t le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

uint64_t le64(const std::string& b, size_t at) { return uint64_t(le32(b, at)) | uint64_t(le32(b, at + 4)) << 32; }

// Divides the data chunk's bytes by the byte rate: 176400 bytes at 88200 per second last 2
// seconds. The format chunk has to come first, or there is no rate to divide by.
std::optional<double> wav_length(const std::string& b) {
  uint32_t byte_rate = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    size_t size = le32(b, at + 4);
    size_t body = at + 8;
    // The byte rate follows the format tag, the channel count and the sample rate, 8 bytes into
    // the chunk's body.
    if (id == "fmt " && size >= 16 && body + 16 <= b.size()) byte_rate = le32(b, body + 8);
    if (id == "data") {
      if (byte_rate == 0) return std::nullopt;
      // A header written before the recording ended may claim more than the file holds.
      size_t held = std::min(size, b.size() - body);
      return double(held) / double(byte_rate);
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

// The granule position of a Vorbis page counts samples from the start, so the last one over the
// sample rate is the length: 441000 at 44100 gives 10 seconds. A page cut short ends the walk, and
// the whole pages before it still count.
std::optional<double> ogg_length(const std::string& b) {
  uint32_t rate = 0;
  uint64_t last_granule = 0;
  bool have_granule = false;
  size_t at = 0;
  while (at + 27 <= b.size() && b.compare(at, 4, "OggS") == 0) {
    // The segment table holds one length per segment and their sum is the page's body: 255, 255
    // and 10 make 520 bytes.
    size_t segments = uint8_t(b[at + 26]);
    if (at + 27 + segments > b.size()) break;
    size_t body_size = 0;
    for (size_t i = 0; i < segments; ++i) body_size += uint8_t(b[at + 27 + i]);
    size_t body = at + 27 + segments;
    if (body + body_size > b.size()) break;
    if (rate == 0) {
      // The identification header: type 1, "vorbis", version, channels, then the sample rate.
      if (body_size < 16 || b[body] != 1 || b.compare(body + 1, 6, "vorbis") != 0) return std::nullopt;
      rate = le32(b, body + 12);
      if (rate == 0) return std::nullopt;
    }
    uint64_t granule = le64(b, at + 6);
    if (granule != ~uint64_t(0)) {  // a page on which no packet ends carries no position
      last_granule = granule;
      have_granule = true;
    }
    at = body + body_size;
  }
  if (rate == 0 || !have_granule) return std::nullopt;
  return double(last_granule) / double(rate);
}

// The length of a clip. A clip in the machine's own files is read for it and let go, as the mixer
// reads it for itself: kept, the level's music alone held a megabyte in a window without a sound
// card, and every clip played until the sound opened. Resources given in memory stay where they are.
std::optional<double> measured_length(const std::string& clip) {
  const std::vector<std::string> extensions{".ogg", ".wav"};
  if (std::optional<std::string> file = resource_disk_file(clip, extensions)) {
    std::ifstream in(*file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? std::nullopt : clip_length(bytes);
  }
  const std::string* bytes = Resources::bytes(clip, extensions);
  return bytes ? clip_length(*bytes) : std::nullopt;
}

}  // namespace

std::optional<double> clip_length(const std::string& bytes) {
  // The size test comes first because compare throws when its start lies past the end of the text.
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
    return wav_length(bytes);
  if (bytes.compare(0, 4, "OggS") == 0) return ogg_length(bytes);
  return std::nullopt;
}

double HeadlessAudio::clock() {
  // Without an engine the step is 0. If the last reading was 90 and a new engine reads 0, the step
  // is held at 0, and a reading of 2 after that adds 2.
  double now = Engine::has_current() ? Engine::current().time().unscaled_time : last_engine_time_;
  // A new engine starts its time again from 0; that is no step back for what plays.
  double step = std::max(0.0, now - last_engine_time_);
  // Stored in the background too, so the time spent there is dropped instead of being added on
  // return.
  last_engine_time_ = now;
  if (!background_) clock_ += step;
  return clock_;
}

void HeadlessAudio::settle(Playing& p) {
  Track& t = p.track;
  if (!t.running) return;
  // A paused track has all its time in p.played, and its since is out of date. With 3 seconds
  // gathered, since 10 and the clock at 14, played is 7, which in a 5 second loop is position 2.
  double played = p.played + (t.paused ? 0 : clock() - p.since);
  if (!t.loop && played >= t.length) {
    t.running = false;
    t.position = t.length;
    return;
  }
  t.position = t.loop && t.length > 0 ? std::fmod(played, t.length) : played;
}

void HeadlessAudio::start(Playing& p, const std::string& clip, bool loop, float volume) {
  p.track = Track{};
  p.track.volume = clamp_volume(volume);
  p.track.loop = loop;
  auto known = lengths_.find(clip);
  if (known == lengths_.end()) {
    known = lengths_.emplace(clip, clip.empty() ? std::nullopt : measured_length(clip)).first;
  }
  if (!known->second) return;
  p.track.clip = clip;
  p.track.length = *known->second;
  p.track.running = true;
  p.played = 0;
  p.since = clock();
  settle(p);
}

void HeadlessAudio::hold(Playing& p) {
  // Settling first keeps a clip that has run out from being paused.
  settle(p);
  if (!p.track.running || p.track.paused) return;
  p.played += clock() - p.since;
  p.track.paused = true;
}

void HeadlessAudio::release_hold(Playing& p) {
  settle(p);
  if (!p.track.running || !p.track.paused) return;
  p.track.paused = false;
  // Counting starts again from now, so the paused stretch is left out.
  p.since = clock();
}

bool HeadlessAudio::play(int voice, const std::string& clip, bool loop, float volume) {
  // The voice is created even when the clip cannot be read, so voice() then reports a silent track
  // instead of nullopt.
  Playing& p = voices_[voice];
  start(p, clip, loop, volume);
  if (p.track.clip.empty()) return false;
  // The member clock_ is current here, because a successful start has just called clock().
  played_.push_back({voice, clip, loop, p.track.volume, clock_});
  return true;
}

void HeadlessAudio::stop(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.track.running = false;
}

void HeadlessAudio::pause(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) hold(it->second);
}

void HeadlessAudio::resume(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) release_hold(it->second);
}

void HeadlessAudio::set_volume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.track.volume = clamp_volume(volume);
}

bool HeadlessAudio::playing(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  settle(it->second);
  return it->second.track.running;
}

void HeadlessAudio::release(int voice) { voices_.erase(voice); }

bool HeadlessAudio::play_music(const std::string& clip, bool loop, float volume) {
  start(music_, clip, loop, volume);
  if (music_.track.clip.empty()) return false;
  played_.push_back({kMusic, clip, loop, music_.track.volume, clock_});
  return true;
}

void HeadlessAudio::stop_music() { music_.track.running = false; }
void HeadlessAudio::pause_music() { hold(music_); }
void HeadlessAudio::resume_music() { release_hold(music_); }
void HeadlessAudio::set_music_volume(float volume) { music_.track.volume = clamp_volume(volume); }

bool HeadlessAudio::music_playing() {
  settle(music_);
  return music_.track.running;
}

void HeadlessAudio::set_background(bool background) {
  clock();  // the time up to now counts under the old state
  background_ = background;
}

std::optional<HeadlessAudio::Track> HeadlessAudio::voice(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return std::nullopt;
  settle(it->second);
  return it->second.track;
}

HeadlessAudio::Track HeadlessAudio::music() {
  settle(music_);
  return music_.track;
}

}  // namespace engine

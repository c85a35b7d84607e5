/*
 * Keeps the backend and the music's settings in state that belongs to the current engine, and
 * passes requests on to whichever backend is in use. The Music methods record what the game asked
 * for as well as telling the backend, so install can start the same clip with the same loop and
 * volume on a replacement. Whether a clip has run out is known to the backend alone, so playing()
 * has to ask it.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_internal.h"
#include "engine/engine.h"

namespace engine {
namespace {

struct MusicState {
  std::string clip;
  bool loop = true;
  bool paused = false;
  float volume = 1;
};

struct AudioState {
  std::unique_ptr<AudioBackend> backend;
  bool background = false;
  int last_voice = 0;
  MusicState music;
};

AudioState& audio() { return Engine::area_state<AudioState>(); }
MusicState& music() { return audio().music; }

}  // namespace

// NaN fails the first test and takes the 0 branch; 1.5 gives 1 and -0.2 gives 0.
float clamp_volume(float v) { return v >= 0 ? (v <= 1 ? v : 1) : 0; }

AudioBackend& Audio::backend() {
  auto& s = audio();
  if (!s.backend) s.backend = std::make_unique<HeadlessAudio>();
  return *s.backend;
}

// A null backend is accepted: the slot stays empty and the next backend() call fills it with the
// silent one.
void Audio::install(std::unique_ptr<AudioBackend> backend) {
  auto& s = audio();
  std::unique_ptr<AudioBackend> old = std::move(s.backend);
  s.backend = std::move(backend);
  old.reset();  // closes the old device before the new one is told anything
  // Audio::set_background ignores a repeated value, so without this a backend installed in the
  // background would hear nothing until the next change.
  if (s.background) Audio::backend().set_background(true);
  // The music playing goes on with the new backend (a device that opened after the first frame).
  MusicState& m = s.music;
  if (!m.clip.empty()) {
    // A paused clip is started and then paused at once, which leaves a later resume something to
    // go on from; a clip that fails to start is forgotten.
    if (!Audio::backend().play_music(m.clip, m.loop, m.volume)) {
      m.clip.clear();
      m.paused = false;
    } else if (m.paused) {
      Audio::backend().pause_music();
    }
  }
}

void Audio::set_background(bool background) {
  auto& s = audio();
  if (s.background == background) return;
  s.background = background;
  backend().set_background(background);
}

bool Audio::background() { return audio().background; }
int Audio::new_voice() { return ++audio().last_voice; }

void Music::play(const std::string& clip, bool loop, float volume) {
  auto& m = music();
  m.loop = loop;
  m.paused = false;
  m.volume = clamp_volume(volume);
  m.clip = Audio::backend().play_music(clip, loop, m.volume) ? clip : "";
}

void Music::set_volume(float volume) {
  music().volume = clamp_volume(volume);
  Audio::backend().set_music_volume(music().volume);
}

float Music::volume() { return music().volume; }

void Music::pause() {
  auto& m = music();
  if (m.clip.empty() || m.paused) return;
  m.paused = true;
  Audio::backend().pause_music();
}

void Music::resume() {
  auto& m = music();
  if (!m.paused) return;
  m.paused = false;
  Audio::backend().resume_music();
}

void Music::stop() {
  auto& m = music();
  m.clip.clear();
  m.paused = false;
  Audio::backend().stop_music();
}

const std::string& Music::current() { return music().clip; }
bool Music::loop() { return music().loop; }
bool Music::paused() { return music().paused; }
bool Music::playing() { return !music().clip.empty() && !music().paused && Audio::backend().music_playing(); }

}  // namespace engine

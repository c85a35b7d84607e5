// The mixer backend: effect voices on mixer channels, the music on the mixer's music stream.
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "engine/audio/audio.h"
#include "engine/audio/audio_internal.h"
#include "engine/resource_read.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_internal.h"
#include "engine/sdl/sdl_library.h"

namespace engine {
namespace {

const std::vector<std::string> kClipExtensions{".ogg", ".wav"};
constexpr int kFirstChannels = 16;  // grows by doubling when more objects sound at once

// The mixer's library is loaded with the sound, off the frame's thread once the first frame is up:
// linked into the program, it and the dozen decoder libraries it brings cost every start a few
// milliseconds before main, and made each library loaded after them (the graphics driver's) slower
// to link. The browser's build links it whole instead.
#define TAILRUN_MIXER_FUNCTIONS(X)                                                                     \
  X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(HaltChannel) X(HaltMusic) X(Volume) \
  X(PlayChannelTimed) X(Pause) X(Resume) X(Playing) X(LoadMUS_RW) X(VolumeMusic) X(PlayMusic)         \
  X(PauseMusic) X(ResumeMusic) X(PlayingMusic) X(FreeChunk) X(FreeMusic) X(LoadWAV_RW)

struct MixerApi {
#define TAILRUN_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
  TAILRUN_MIXER_FUNCTIONS(TAILRUN_MIXER_POINTER)
#undef TAILRUN_MIXER_POINTER
};

MixerApi& mix() {
  static MixerApi api;
  return api;
}

#ifndef __EMSCRIPTEN__
LoadedLibrary& mixer_library() {
  static LoadedLibrary library;
  return library;
}
#endif

// Finds the mixer's functions; false, having said why, when its library is not there. Called where
// the sound opens, before any other use of mix(); a second call finds them there.
bool load_mixer() {
  MixerApi& api = mix();
  if (api.Init) return true;
  MixerApi found;
#ifdef __EMSCRIPTEN__
#define TAILRUN_MIXER_LINKED(name) found.name = &Mix_##name;
  TAILRUN_MIXER_FUNCTIONS(TAILRUN_MIXER_LINKED)
#undef TAILRUN_MIXER_LINKED
#else
  LoadedLibrary& library = mixer_library();
  if (!library.open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})) {
    std::fprintf(stderr, "tailrun: no sound (the mixer's library: %s)\n", SDL_GetError());
    return false;
  }
#define TAILRUN_MIXER_LOOKUP(name) library.find(found.name, "Mix_" #name);
  TAILRUN_MIXER_FUNCTIONS(TAILRUN_MIXER_LOOKUP)
#undef TAILRUN_MIXER_LOOKUP
  if (!library.whole()) {
    std::fprintf(stderr, "tailrun: no sound (the mixer's library lacks a function: %s)\n", SDL_GetError());
    return false;
  }
#endif
  api = found;
  return true;
}

// Closes the mixer's library where the sound did not open: it and the decoders and synthesiser it
// brings held some 2 MB of a game without sound (a machine without a sound card).
void unload_mixer() {
  mix() = MixerApi{};
#ifndef __EMSCRIPTEN__
  mixer_library().close();
#endif
}

// Scales to the mixer's 0 to 128 and rounds to the nearest step: 0.7 gives 89.6, plus 0.5 is 90.1,
// so 90.
int mixer_volume(float v) { return int(clamp_volume(v) * MIX_MAX_VOLUME + 0.5f); }

class MixerAudio : public AudioBackend {
 public:
  MixerAudio() {
    allocated_ = mix().AllocateChannels(kFirstChannels);
    for (int c = allocated_ - 1; c >= 0; --c) free_channels_.push_back(c);
  }
  ~MixerAudio() override {
    mix().HaltChannel(-1);
    mix().HaltMusic();
    clear_cache();
    mix().CloseAudio();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool play(int voice, const std::string& clip, bool loop, float volume) override {
    Voice& v = voices_[voice];
    if (v.channel < 0) v.channel = take_channel();
    mix().HaltChannel(v.channel);
    v.paused = false;
    Mix_Chunk* chunk = load_chunk(clip);
    if (!chunk) return false;
    mix().Volume(v.channel, mixer_volume(volume));
    if (mix().PlayChannelTimed(v.channel, chunk, loop ? -1 : 0, -1) < 0) return false;
    if (background_) mix().Pause(v.channel);
    return true;
  }
  void stop(int voice) override {
    if (Voice* v = find(voice)) mix().HaltChannel(v->channel);
  }
  void pause(int voice) override {
    if (Voice* v = find(voice)) {
      v->paused = true;
      mix().Pause(v->channel);
    }
  }
  void resume(int voice) override {
    if (Voice* v = find(voice)) {
      v->paused = false;
      if (!background_) mix().Resume(v->channel);
    }
  }
  void set_volume(int voice, float volume) override {
    if (Voice* v = find(voice)) mix().Volume(v->channel, mixer_volume(volume));
  }
  bool playing(int voice) override {
    Voice* v = find(voice);
    return v && mix().Playing(v->channel);
  }
  void release(int voice) override {
    if (Voice* v = find(voice)) {
      mix().HaltChannel(v->channel);
      free_channels_.push_back(v->channel);
      voices_.erase(voice);
    }
  }

  bool play_music(const std::string& clip, bool loop, float volume) override {
    mix().HaltMusic();
    music_paused_ = false;
    Mix_Music* m = load_music(clip);
    if (!m) return false;
    mix().VolumeMusic(mixer_volume(volume));
    if (mix().PlayMusic(m, loop ? -1 : 1) < 0) return false;
    mix().VolumeMusic(mixer_volume(volume));
    if (background_) mix().PauseMusic();
    return true;
  }
  void stop_music() override {
    mix().HaltMusic();
    music_paused_ = false;
  }
  void pause_music() override {
    music_paused_ = true;
    mix().PauseMusic();
  }
  void resume_music() override {
    music_paused_ = false;
    if (!background_) mix().ResumeMusic();
  }
  void set_music_volume(float volume) override { mix().VolumeMusic(mixer_volume(volume)); }
  bool music_playing() override { return mix().PlayingMusic() != 0; }

  void set_background(bool background) override {
    background_ = background;
    if (background) {
      mix().Pause(-1);
      mix().PauseMusic();
      return;
    }
    for (auto& [id, v] : voices_)
      if (!v.paused) mix().Resume(v.channel);
    if (!music_paused_) mix().ResumeMusic();
  }

  void clear_cache() override {
    mix().HaltChannel(-1);
    mix().HaltMusic();
    for (auto& [path, chunk] : chunks_)
      if (chunk) mix().FreeChunk(chunk);
    chunks_.clear();
    for (auto& [path, m] : music_)
      if (m && m->music) mix().FreeMusic(m->music);
    music_.clear();
  }

  const char* name() const override { return "mixer"; }

 private:
  struct Voice {
    int channel = -1;
    bool paused = false;  // by the game; the background pause is the whole mixer's
  };
  // Music is decoded while it plays, so the bytes it is read from (when not its file) live as long as it does.
  struct Stream {
    std::string bytes;
    Mix_Music* music = nullptr;
  };

  // Gives nullptr for a voice that never played or was released, which makes the calls above do
  // nothing for it.
  Voice* find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
  }

  // Channels are handed out lowest first; the back of the list is the lowest free one.
  int take_channel() {
    if (free_channels_.empty()) {
      int more = mix().AllocateChannels(allocated_ * 2);
      for (int c = more - 1; c >= allocated_; --c) free_channels_.push_back(c);
      allocated_ = more;
    }
    int c = free_channels_.back();
    free_channels_.pop_back();
    return c;
  }

  Mix_Chunk* load_chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    // Decoded once and kept as samples; the file's bytes go.
    if (std::optional<std::string> bytes = clip.empty() ? std::nullopt : read_resource_once(clip, kClipExtensions)) {
      chunk = mix().LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
      if (!chunk) std::fprintf(stderr, "tailrun: cannot decode the sound \"%s\": %s\n", clip.c_str(), SDL_GetError());
    }
    chunks_[clip] = chunk;
    return chunk;
  }

  Mix_Music* load_music(const std::string& clip) {
    if (auto it = music_.find(clip); it != music_.end()) return it->second ? it->second->music : nullptr;
    std::unique_ptr<Stream> s;
    // Music on disk is read from its file as it plays; other music is held whole while it lives.
    if (std::optional<std::string> file = clip.empty() ? std::nullopt : resource_disk_file(clip, kClipExtensions)) {
      if (SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb")) {
        s = std::make_unique<Stream>();
        s->music = mix().LoadMUS_RW(rw, 1);
        if (!s->music) {
          std::fprintf(stderr, "tailrun: cannot decode the music \"%s\": %s\n", clip.c_str(), SDL_GetError());
          s.reset();
        }
      }
    } else if (std::optional<std::string> bytes = clip.empty() ? std::nullopt : read_resource_once(clip, kClipExtensions)) {
      s = std::make_unique<Stream>();
      s->bytes = std::move(*bytes);
      s->music = mix().LoadMUS_RW(SDL_RWFromConstMem(s->bytes.data(), int(s->bytes.size())), 1);
      if (!s->music) {
        std::fprintf(stderr, "tailrun: cannot decode the music \"%s\": %s\n", clip.c_str(), SDL_GetError());
        s.reset();
      }
    }
    Mix_Music* m = s ? s->music : nullptr;
    music_[clip] = std::move(s);
    return m;
  }

  std::map<int, Voice> voices_;
  std::vector<int> free_channels_;
  int allocated_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, std::unique_ptr<Stream>> music_;
  // Kept as a flag so that play, resume and their music counterparts know to hold sound back until
  // the game returns.
  bool background_ = false;
  bool music_paused_ = false;
};

// The device the mixer is asked for: its default rate and format, stereo, 1024 frames a buffer.
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

// Opens SDL's audio and the mixer's device; false, having said why and closed what it opened, when
// there is no sound. Touches nothing of the engine's, so it may run off the frame's thread.
bool open_mixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "tailrun: no sound (%s)\n", SDL_GetError());
    return false;
  }
#ifndef __EMSCRIPTEN__
  // The device the mixer would open is tried first, so that a machine without one never loads the
  // mixer's library: unloading it again leaves the libraries its synthesiser brought (glib's among
  // them) mapped for good.
  SDL_AudioSpec want{}, got{};
  want.freq = MIX_DEFAULT_FREQUENCY;
  want.format = MIX_DEFAULT_FORMAT;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  const SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (probe == 0) {
    std::fprintf(stderr, "tailrun: no sound (%s)\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_CloseAudioDevice(probe);
#endif
  if (!load_mixer()) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix().Init(MIX_INIT_OGG);  // WAV needs no decoder; without Ogg only those clips fail to load
  if (mix().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
    std::fprintf(stderr, "tailrun: no sound (%s)\n", SDL_GetError());
    mix().Quit();
    // Waits for SDL's device watcher, which looks only every tenth of a second.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unload_mixer();
    return false;
  }
  return true;
}

// The start under way off the frame's thread: 0 opening, 1 open, -1 no sound.
struct AudioStart {
#ifndef __EMSCRIPTEN__
  std::thread thread;
#endif
  std::atomic<int> result{0};
};

std::unique_ptr<AudioStart>& audio_start() {
  static std::unique_ptr<AudioStart> start;
  return start;
}

// Waits for a start under way to end, and makes its mixer the backend when it opened.
void finish_start() {
  auto& start = audio_start();
  if (!start) return;
#ifndef __EMSCRIPTEN__
  if (start->thread.joinable()) start->thread.join();
#endif
  bool open = start->result.load() == 1;
  start.reset();
  if (open) Audio::install(std::make_unique<MixerAudio>());
}

}  // namespace

void install_sdl_audio() {
  finish_start();
  if (open_mixer()) Audio::install(std::make_unique<MixerAudio>());
}

void begin_sdl_audio() {
  if (audio_start() || dynamic_cast<MixerAudio*>(&Audio::backend())) return;
  auto start = std::make_unique<AudioStart>();
#ifdef __EMSCRIPTEN__
  start->result = open_mixer() ? 1 : -1;
#else
  AudioStart* s = start.get();
  start->thread = std::thread([s] { s->result = open_mixer() ? 1 : -1; });
#endif
  audio_start() = std::move(start);
}

void poll_sdl_audio() {
  if (audio_start() && audio_start()->result.load() != 0) finish_start();
}

void shutdown_sdl_audio() {
  finish_start();
  if (dynamic_cast<MixerAudio*>(&Audio::backend())) Audio::install(std::make_unique<HeadlessAudio>());
}

}  // namespace engine

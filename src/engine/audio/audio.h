// Sound: one music stream for the whole app, one effect source per object that makes a sound, and
// the backend that turns them into sound (the mixer) or keeps their state in silence (headless, or
// no audio device). Clips are resources by path ("Sound/Name"), Ogg Vorbis or WAV.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

// What the sources and the music drive. Effect voices are named by ids the caller picks (one per
// source); a voice exists from its first play until it is released. Volumes are fractions 0 to 1.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts `clip` on `voice` from its beginning, cutting whatever the voice played; false (and the
  // voice silent) when the clip is missing or unreadable.
  virtual bool play(int voice, const std::string& clip, bool loop, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual void pause(int voice) = 0;
  virtual void resume(int voice) = 0;
  virtual void set_volume(int voice, float volume) = 0;
  // The voice has a clip that is neither stopped nor finished (a paused one counts).
  virtual bool playing(int voice) = 0;
  // The voice's source is gone.
  virtual void release(int voice) = 0;

  // The music stream, the same way.
  virtual bool play_music(const std::string& clip, bool loop, float volume) = 0;
  virtual void stop_music() = 0;
  virtual void pause_music() = 0;
  virtual void resume_music() = 0;
  virtual void set_music_volume(float volume) = 0;
  virtual bool music_playing() = 0;

  // While the app is in the background nothing sounds; coming back, what was playing goes on from
  // where it was (what the game had paused stays paused).
  virtual void set_background(bool background) = 0;
  // Forgets the loaded clips (stopping everything that plays them).
  virtual void clear_cache() = 0;
  // "headless" or "mixer", for diagnostics.
  virtual const char* name() const = 0;
};

// The silent backend: the same state as the mixer, with clips lasting as long as their headers say.
// Its clock is the engine's unscaled time (sound goes on while the time scale stands the game still),
// frozen while the app is in the background.
class HeadlessAudio : public AudioBackend {
 public:
  // What a voice (or the music) holds, for tests and the console.
  struct Track {
    std::string clip;     // the path played last; "" when none or it could not be read
    float volume = 1;     // fraction 0 to 1
    bool loop = false;
    bool paused = false;  // paused by the game (not by the background)
    bool running = false; // neither stopped nor finished
    double position = 0;  // seconds into the clip
    double length = 0;    // seconds the clip lasts
  };

  bool play(int voice, const std::string& clip, bool loop, float volume) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  void set_volume(int voice, float volume) override;
  bool playing(int voice) override;
  void release(int voice) override;
  bool play_music(const std::string& clip, bool loop, float volume) override;
  void stop_music() override;
  void pause_music() override;
  void resume_music() override;
  void set_music_volume(float volume) override;
  bool music_playing() override;
  void set_background(bool background) override;
  void clear_cache() override { lengths_.clear(); }
  const char* name() const override { return "headless"; }

  // One clip that started sounding: on which voice (kMusic for the music), how, in the order played.
  static constexpr int kMusic = 0;
  struct Played {
    int voice;
    std::string clip;
    bool loop;
    float volume;
    double at = 0;  // seconds on this backend's clock (unscaled game time, stopped in the background)
  };
  // Everything that started playing since this backend was made (or forget_played); a missing clip
  // leaves no entry.
  const std::vector<Played>& played() const { return played_; }
  void forget_played() { played_.clear(); }

  // The state of a voice now; nullopt when the voice never played or was released.
  std::optional<Track> voice(int voice);
  Track music();
  size_t voice_count() const { return voices_.size(); }

 private:
  struct Playing {
    Track track;
    double played = 0;  // seconds played before `since`
    double since = 0;   // clock when it last started or resumed
  };
  double clock();
  void start(Playing& p, const std::string& clip, bool loop, float volume);
  void settle(Playing& p);
  void hold(Playing& p);
  void release_hold(Playing& p);

  std::map<int, Playing> voices_;
  Playing music_;
  std::vector<Played> played_;
  std::map<std::string, std::optional<double>> lengths_;
  double clock_ = 0, last_engine_time_ = 0;
  bool background_ = false;
};

// The length in seconds of a WAV (from its format and data chunks) or an Ogg Vorbis clip (from its
// identification header and last page); nullopt when the bytes are neither.
std::optional<double> clip_length(const std::string& bytes);

// The app's audio: which backend plays, and whether the app is in the background. It belongs to the
// current engine: a new engine starts with the silent backend, no music, in the foreground.
class Audio {
 public:
  // The backend in use (the headless one until a platform installs another).
  static AudioBackend& backend();
  // Replaces the backend; the voices of the old one fall silent and read as not playing, and the
  // music goes on with the new one (from its start).
  static void install(std::unique_ptr<AudioBackend> backend);
  // The engine calls it when the app goes to the background and comes back.
  static void set_background(bool background);
  static bool background();
  // A fresh voice id, never used before by any backend.
  static int new_voice();
};

// The one music stream of the app (menus and runs share it).
class Music {
 public:
  // Plays `clip` ("Sound/Name") from its beginning, replacing what played; nothing plays, and
  // current() is "", when the clip is missing.
  static void play(const std::string& clip, bool loop = true, float volume = 1);
  // Volume, fraction 0 to 1 (held at the ends); applies to what plays now and what plays next.
  static void set_volume(float volume);
  static float volume();
  // Pause keeps the place; resume goes on from it. Both do nothing without music.
  static void pause();
  static void resume();
  static void stop();
  // The clip started last and not stopped ("" for none); it stays after a clip that did not loop ends.
  static const std::string& current();
  static bool loop();
  static bool paused();
  // Music is sounding: started, not paused, not stopped, not finished.
  static bool playing();
};

// An effect source on an object: plays one clip at a time, and each play cuts the one before.
class AudioSource : public Component {
 public:
  std::string clip;            // resource path "Sound/Name"; "" plays nothing
  float volume = 1.0f;         // fraction 0 to 1; values outside are held at the ends
  bool loop = false;           // the clip repeats until stopped
  bool play_on_awake = false;  // plays each time the source becomes enabled

  // Starts `clip` from its beginning, cutting what this source played. A disabled source, or one on
  // an inactive object, stays silent.
  void Play();
  void Stop();
  // Pause keeps the place; UnPause goes on from it.
  void Pause();
  void UnPause();
  // The clip is sounding: played, not paused, not stopped, not finished.
  bool isPlaying() const;
  // Sets `volume` and applies it to the clip playing now (a change of the field itself applies at the
  // end of the frame).
  void set_volume(float v);
  // The voice this source plays on (0 before it first played).
  int voice() const { return voice_; }

  void on_enable() override;
  void on_disable() override;
  void on_late_frame() override;
  void on_destroy() override;

 private:
  void apply_volume();
  int voice_ = 0;
  bool paused_ = false;
  float applied_volume_ = -1;
};

class Registry;
// AudioSource and the console's music command.
void register_audio_types(Registry& registry);

}  // namespace engine

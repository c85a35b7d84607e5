/*
 * Drives one backend voice per source from the component's life cycle, and answers the console's
 * audio commands. A source takes its voice id at its first effective Play and gives it up when
 * destroyed; while the id is 0, its methods leave the backend alone. The volume field can be
 * written directly, so the value last handed over is remembered and compared at the end of the
 * frame. Disabling stops the clip instead of pausing it, so a source enabled again sounds only if
 * play_on_awake starts it from the beginning.
 */
#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/audio/audio_internal.h"
#include "engine/console.h"
#include "engine/registry.h"

namespace engine {

void AudioSource::Play() {
  if (!is_active_and_enabled()) return;
  // Ids count up from 1, which leaves 0 free to mean no voice yet. The id is kept from play to
  // play, so a new play cuts this source's own clip.
  if (!voice_) voice_ = Audio::new_voice();
  paused_ = false;
  volume = clamp_volume(volume);
  // The play call carries the volume itself, so the next late frame finds no difference and sends
  // nothing.
  applied_volume_ = volume;
  if (clip.empty())
    Audio::backend().stop(voice_);
  else
    Audio::backend().play(voice_, clip, loop, volume);
}

void AudioSource::Stop() {
  paused_ = false;
  if (voice_) Audio::backend().stop(voice_);
}

void AudioSource::Pause() {
  // Asking the backend keeps a clip that has already ended from being marked as paused.
  if (!voice_ || paused_ || !Audio::backend().playing(voice_)) return;
  paused_ = true;
  Audio::backend().pause(voice_);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Audio::backend().resume(voice_);
}

bool AudioSource::isPlaying() const { return voice_ && !paused_ && Audio::backend().playing(voice_); }

void AudioSource::set_volume(float v) {
  volume = v;
  apply_volume();
}

void AudioSource::apply_volume() {
  volume = clamp_volume(volume);
  // The comparison needs the clamped value: a field set to 1.7 becomes 1 and, if 1 was sent
  // before, costs no call. Without a voice nothing is marked as applied, since Play will hand the
  // volume over.
  if (volume == applied_volume_ || !voice_) return;
  applied_volume_ = volume;
  Audio::backend().set_volume(voice_, volume);
}

void AudioSource::on_enable() {
  if (play_on_awake) Play();
}

// A source that is switched off or hidden falls silent, as it would in the world.
void AudioSource::on_disable() { Stop(); }

void AudioSource::on_late_frame() { apply_volume(); }

void AudioSource::on_destroy() {
  if (voice_) Audio::backend().release(voice_);
  voice_ = 0;
}

namespace {

std::string music_command(Engine&, const std::string& args) {
  if (args.find_first_not_of(" \t") != std::string::npos) throw std::invalid_argument("music takes nothing");
  Json state = {{"clip", Music::current()},   {"playing", Music::playing()},       {"paused", Music::paused()},
                {"loop", Music::loop()},      {"volume", Music::volume()},         {"background", Audio::background()},
                {"backend", Audio::backend().name()}};
  return format_json(state);
}

// The silent backend's record: [{"voice": 0, "clip": "Sound/Bg1", "loop": true, "volume": 1, "at": 0}, ...].
std::string played_command(Engine&, const std::string& args) {
  auto* silent = dynamic_cast<HeadlessAudio*>(&Audio::backend());
  if (!silent) throw std::runtime_error(std::string("the ") + Audio::backend().name() + " audio backend keeps no record");
  // For blank input the search gives npos, which min brings down to the text's size, so substr
  // returns "" instead of throwing. "  clear " becomes "clear " here and "clear" after the loop.
  std::string word = args.substr(std::min(args.size(), args.find_first_not_of(" \t")));
  while (!word.empty() && (word.back() == ' ' || word.back() == '\t')) word.pop_back();
  if (word == "clear") {
    silent->forget_played();
    return "";
  }
  if (!word.empty()) throw std::invalid_argument("played takes nothing or clear");
  Json list = Json::array();
  for (const auto& p : silent->played())
    list.push_back({{"voice", p.voice}, {"clip", p.clip}, {"loop", p.loop}, {"volume", p.volume}, {"at", p.at}});
  return format_json(list);
}

}  // namespace

void register_audio_types(Registry& registry) {
  // AudioSource: clip = "Sound/Name"; volume = fraction 0 to 1; loop = repeats until stopped;
  // play_on_awake = plays whenever the source becomes enabled.
  registry.add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("play_on_awake", &AudioSource::play_on_awake)
      .property("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop)
      .op("Pause", &AudioSource::Pause)
      .op("UnPause", &AudioSource::UnPause);
  registry.add_command("music", music_command);
  registry.add_command("played", played_command);
}

}  // namespace engine

/*
 * Plays music and one-shot effects at two stored volumes. Names go through Clip, which remembers
 * each result until GameOver; object effects then play on a source kept for that object, loose
 * effects on a small pool of voices under the manager. The volume setters change the existing
 * sources and the save data together.
 */
#include "game/world/SoundManager.h"

#include "engine/audio/audio.h"
#include "engine/registry.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

namespace {
// Shots landing at once share this many voices; more at a time would only be noise.
constexpr size_t kLooseVoices = 8;
}  // namespace

void SoundManager::on_start() {
  if (!IsInstance()) return;
  EventManager::AddEvent(Events::GameOver, this, &SoundManager::GameOver);
  // Without a DataManager at this point both volumes keep the values they already have.
  if (DataManager::instance) {
    EffectVolume = DataManager::instance->GetData().EffectVlu;
    BgVolume = DataManager::instance->GetData().BgVlu;
  }
}

const std::string& SoundManager::Clip(const std::string& name) {
  auto it = SoundDic.find(name);
  // A missing clip is cached as an empty path, so the resource check is not repeated for it. The
  // returned reference points into the map: std::map keeps it valid while other names are added,
  // but the clear in GameOver ends it.
  if (it == SoundDic.end()) {
    std::string path = "Sound/" + name;
    it = SoundDic.emplace(name, engine::Resources::exists(path, {".ogg", ".wav"}) ? path : std::string()).first;
  }
  return it->second;
}

void SoundManager::PlayBGaudio(const std::string& audioName) {
  // A name without a clip leaves the music without one: what played before stops.
  engine::Music::play(Clip(audioName), true, BgVolume);
}

void SoundManager::PauseBgSound() { engine::Music::pause(); }

void SoundManager::PlayAudioEffect(engine::Ref<engine::GameObject> game, const std::string& audioEffectName) {
  engine::GameObject* o = game.get();
  if (!o) return;
  engine::AudioSource* source = nullptr;
  if (auto it = AllSound.find(o->instance_id()); it != AllSound.end()) source = it->second.get();
  // Covers both an object heard for the first time and one whose stored source has gone; the
  // assignment below replaces the stale reference.
  if (!source) {
    source = o->add<engine::AudioSource>();
    AllSound[o->instance_id()] = source->ref<engine::AudioSource>();
  }
  source->clip = Clip(audioEffectName);
  source->loop = false;
  source->set_volume(EffectVolume);
  source->Play();
}

void SoundManager::PlayLooseEffect(const std::string& audioEffectName) {
  const std::string& clip = Clip(audioEffectName);
  if (clip.empty()) return;
  engine::AudioSource* source = nullptr;
  for (auto& voice : loose_)
    if (engine::AudioSource* s = voice.get(); s && !s->isPlaying()) {
      source = s;
      break;
    }
  // Voices are made only on demand: a new one is added when all existing ones are busy and the
  // limit is not yet reached.
  if (!source && loose_.size() < kLooseVoices) {
    engine::GameObject& o = engine().create_object("Effect voice " + std::to_string(loose_.size() + 1), &transform());
    source = o.add<engine::AudioSource>();
    loose_.push_back(source->ref<engine::AudioSource>());
  }
  if (!source) {
    // The pool is full here, so the modulo cannot divide by zero. The index moves only when a
    // voice is cut: 0 to 7, then 8 % 8 gives 0 again, which takes the voices in turn.
    next_loose_ %= loose_.size();
    source = loose_[next_loose_++].get();
  }
  // Null when the chosen voice's reference no longer resolves; this effect is then dropped, and
  // the index has already moved on.
  if (!source) return;
  source->clip = clip;
  source->loop = false;
  source->set_volume(EffectVolume);
  source->Play();
}

void SoundManager::SetEffectVlu(float f) {
  EffectVolume = f;
  // Sources that exist already are changed as well, so a sound in progress follows the new volume.
  for (auto& voice : loose_)
    if (engine::AudioSource* src = voice.get()) src->set_volume(f);
  for (auto& [id, s] : AllSound)
    if (engine::AudioSource* src = s.get()) src->set_volume(f);
  if (DataManager::instance) DataManager::instance->GetData().EffectVlu = f;
}

void SoundManager::SetBgVlu(float f) {
  BgVolume = f;
  engine::Music::set_volume(f);
  if (DataManager::instance) DataManager::instance->GetData().BgVlu = f;
}

void SoundManager::GameOver() {
  // Only references and cached paths are dropped; the sources sit on their own objects. The loose
  // voices are kept, as they hang under the manager's transform and not under a level object.
  SoundDic.clear();
  AllSound.clear();
}

void RegisterSoundManager(engine::Registry& registry) {
  registry.add<SoundManager>("SoundManager")
      .singleton(&SoundManager::instance)
      .field("EffectVolume", &SoundManager::EffectVolume)
      .field("BgVolume", &SoundManager::BgVolume)
      .property("Music", [](const SoundManager&) { return engine::Music::current(); })
      .property("SoundCount", [](const SoundManager& s) { return int(s.AllSound.size()); })
      .op("PlayBGaudio", &SoundManager::PlayBGaudio)
      .op("PauseBgSound", &SoundManager::PauseBgSound)
      .op("PlayAudioEffect", &SoundManager::PlayAudioEffect)
      .op("PlayLooseEffect", &SoundManager::PlayLooseEffect)
      .op("SetEffectVlu", &SoundManager::SetEffectVlu)
      .op("SetBgVlu", &SoundManager::SetBgVlu)
      .op("GetBgVlu", &SoundManager::GetBgVlu)
      .op("GetEffectVlu", &SoundManager::GetEffectVlu);
}

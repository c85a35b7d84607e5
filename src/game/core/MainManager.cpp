#include "game/core/MainManager.h"

#include "engine/particle_effect.h"
#include "engine/registry.h"
#include "engine/tween_system.h"
#include "game/core/AssetManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/Singleton.h"
#include "game/core/UIManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/skills/TailManager.h"

MainManager* MainManager::instance = nullptr;

namespace {
// Seconds the lead animal takes to roll over when gravity turns.
constexpr float kGravityTurnSeconds = 0.5f;
// How far the lead animal is lifted (or lowered) when gravity turns, in world units.
constexpr float kGravityTurnLift = 3.0f;
}  // namespace

void MainManager::on_create() {
  TestSingleton();
  engine().time().target_frame_rate = 60;
}

void MainManager::TestSingleton() { TestSingletonOf(this, instance); }

void MainManager::on_start() {
  if (UIManager::instance) {
    UIManager::instance->Open("StartViewUI");
    UIManager::instance->Open("LoadingViewUI");
  }
  EventManager::AddEvent(Events::IsInGame, this, &MainManager::SetInGame);
}

void MainManager::on_destroy() { ReleaseSingleton(this, instance); }

void MainManager::on_application_focus(bool focus) {
  if (instance != this || !DataManager::instance) return;
  if (focus)
    DataManager::instance->RefreshData();
  else
    DataManager::instance->SaveData();
}

void MainManager::on_application_pause(bool paused) {
  // The system may kill a backgrounded app without another word: save on the way out.
  if (paused && instance == this && DataManager::instance) DataManager::instance->SaveData();
}

void MainManager::SetInGame(bool b) { IsInGame = b; }

void MainManager::ChangeTimeDuc(int thisLevelDic) {
  if (thisLevelDic * LastLevelGravity > 0) return;
  LastLevelGravity = thisLevelDic;
  if (PlayerManager::instance) {
    if (engine::GameObject* player = PlayerManager::instance->GetMainPlayer().get()) {
      engine::Transform& t = player->transform();
      engine::Vec3 p = t.position();
      p.y += kGravityTurnLift * float(TimeRunDic);
      t.set_position(p);
      float heading = t.local_euler().y;
      engine().tweens().rotate_local(*player, {0, heading, TimeRunDic > 0 ? 180.0f : 0.0f}, kGravityTurnSeconds);
    }
  }
  TimeRunDic = -TimeRunDic;
  engine().gravity() = -engine().gravity();
}

void MainManager::ChangeLevel(const std::string& LevelName, CallBack callBack) {
  EventManager::DispatchEvent(Events::ShowLoading, true);
  EventManager::DispatchEvent(Events::StartChangeLevel);
  engine().load_scene(LevelName);
  if (LevelName == "BossLV") ChangeTimeDuc(1);
  if (callBack.fn) engine().add_scene_loaded(callBack.owner, callBack.name, std::move(callBack.fn));
}

void MainManager::NextLevel() {
  int n = engine().random().range(1, 5);
  std::string name = std::to_string(n);
  if (demon) name += "Opposite";
  if (EnemyManager::instance) EnemyManager::instance->AddMaxEnmey(5);
  LoadLevel(name);
}

void MainManager::LoadLevel(const std::string& LevelName) {
  ChangeLevel(LevelName, {this, "NextLevelCallBack",
                          [this](const engine::Scene& s, engine::LoadSceneMode m) { NextLevelCallBack(s, m); }});
}

void MainManager::NextLevelCallBack(const engine::Scene&, engine::LoadSceneMode) {
  // Off the notification first: a content error below must not leave it to run on every later load.
  engine().remove_scene_loaded(this, "NextLevelCallBack");
  if (UIManager::instance) UIManager::instance->Open("MainViewUI");
  if (PlayerManager::instance && PlayerManager::instance->GetMainPlayer()) {
    if (TailManager* tail = PlayerManager::instance->TailArry.get()) tail->RefreshTail();
    if (Controller* c = PlayerManager::instance->GetMainControl()) c->RefreshGMess();
    if (Information* info = PlayerManager::instance->GetInformation()) info->FullBlood();
  }
  if (demon) ChangeTimeDuc(-1);
}

void MainManager::GameOver() {
  EventManager::DispatchEvent(Events::GameOver);
  ChangeLevel("Start", {this, "BackHomeCallBack",
                        [this](const engine::Scene& s, engine::LoadSceneMode m) { BackHomeCallBack(s, m); }});
  if (PlayerManager::instance) PlayerManager::instance->DestoryMainPlayer();
  particleSystem.clear();
  LV = 1;
  demon = false;
  ChangeTimeDuc(1);
}

void MainManager::BackHomeCallBack(const engine::Scene&, engine::LoadSceneMode) {
  engine().remove_scene_loaded(this, "BackHomeCallBack");
  engine().time().time_scale = 1;
  if (UIManager::instance) UIManager::instance->Open("StartViewUI");
}

void MainManager::PLayEffect(engine::Ref<engine::GameObject> target, const std::string& name, float time,
                             engine::Vec3 offset) {
  engine::GameObject* object = target.get();
  if (!object || object->destroyed()) return;
  auto found = EffectDic.find(name);
  if (found == EffectDic.end()) {
    engine::TemplateRef loaded = AssetManager::LoadAsset<engine::TemplateRef>("Prefab/Effect/" + name);
    if (loaded.empty()) throw engine::ContentError("effect \"Prefab/Effect/" + name + "\" not found");
    found = EffectDic.emplace(name, loaded).first;
  }
  auto& effects = particleSystem[object->instance_id()];
  engine::ParticleEffect* effect = nullptr;
  if (auto it = effects.find(name); it != effects.end()) effect = it->second.get();
  if (!effect) {
    engine::GameObject& copy = engine().instantiate_resource(found->second.path, &object->transform());
    engine::Vec3 s = object->transform().local_scale();
    copy.transform().set_local_position({offset.x * s.x, offset.y * s.x, offset.z * s.x});
    effect = copy.get_in_children<engine::ParticleEffect>(true);
    if (!effect) throw engine::ContentError("effect \"Prefab/Effect/" + name + "\" has no ParticleEffect");
    effects[name] = effect->ref<engine::ParticleEffect>();
  }
  effect->play();
  Timer(effect->ref<engine::ParticleEffect>(), time);
}

void MainManager::Timer(engine::Ref<engine::ParticleEffect> effect, float time) {
  after(time, [effect] {
    if (engine::ParticleEffect* e = effect.get()) e->stop();
  });
}

void MainManager::RemoveParticle(engine::Ref<engine::GameObject> target) {
  engine::GameObject* object = target.get();
  if (!object) return;
  particleSystem.erase(object->instance_id());
}

void MainManager::StopEffect(engine::Ref<engine::ParticleEffect> effect, float time) { Timer(effect, time); }

size_t MainManager::EffectCount(int objectId) const {
  auto it = particleSystem.find(objectId);
  return it == particleSystem.end() ? 0 : it->second.size();
}

engine::ParticleEffect* MainManager::FindEffect(int objectId, const std::string& name) const {
  auto it = particleSystem.find(objectId);
  if (it == particleSystem.end()) return nullptr;
  auto e = it->second.find(name);
  return e == it->second.end() ? nullptr : e->second.get();
}

void RegisterMainManager(engine::Registry& registry) {
  registry.add<MainManager>("MainManager")
      .singleton(&MainManager::instance)
      .field("TimeRunDic", &MainManager::TimeRunDic)
      .field("IsInGame", &MainManager::IsInGame)
      .field("LV", &MainManager::LV)
      .field("demon", &MainManager::demon)
      .field("LastLevelGravity", &MainManager::LastLevelGravity)
      .property("gravity", [](const MainManager& m) { return m.engine().gravity(); })
      .op("ChangeTimeDuc", &MainManager::ChangeTimeDuc)
      .op("NextLevel", &MainManager::NextLevel)
      .op("LoadLevel", &MainManager::LoadLevel)
      .op("GameOver", &MainManager::GameOver)
      .op("ChangeLevel", &MainManager::ChangeLevelWithoutCallBack)
      .op("PLayEffect", static_cast<void (MainManager::*)(engine::Ref<engine::GameObject>, const std::string&, float,
                                                          engine::Vec3)>(&MainManager::PLayEffect))
      .op("RemoveParticle", &MainManager::RemoveParticle)
      .op("EffectCount", &MainManager::EffectCount);
}

/*
 * Drives a run of the game from scene to scene. NextLevel draws a scene name and hands it to
 * LoadLevel, which goes through ChangeLevel and finishes in NextLevelCallBack once the scene is
 * up; GameOver takes the same road to the "Start" scene and finishes in BackHomeCallBack.
 * ChangeTimeDuc turns gravity along these paths, and its sign fields carry over between levels
 * because the singleton object survives scene changes. The effect methods only forward to the
 * engine's EffectPlayer.
 */
#include "game/core/MainManager.h"

#include "engine/registry.h"
#include "engine/tween_system.h"
#include "game/core/AssetManager.h"
#include "game/core/DataManager.h"
#include "game/core/EffectPlayer.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameLookups.h"
#include "game/core/Singleton.h"
#include "game/core/UIManager.h"
#include "game/enemies/EnemyManager.h"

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

// Clears the pointer only when this object is the instance, so a spare copy going away leaves the
// real manager in place.
void MainManager::on_destroy() { ReleaseSingleton(this, instance); }

void MainManager::on_application_focus(bool focus) {
  // A spare copy waiting to be destroyed is not the instance, so it must neither refresh nor save
  // the player's data.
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

// The product is positive when the wanted sign equals the last one, so repeated calls do nothing.
// From the start values, -1 gives -1 * 1 = -1: the lead goes up 3 units and rolls to 180 degrees.
// A following +1 brings it down 3 and back to 0. TimeRunDic and gravity are negated rather than
// set, so they stay in step with LastLevelGravity only while callers pass +1 or -1.
void MainManager::ChangeTimeDuc(int thisLevelDic) {
  if (thisLevelDic * LastLevelGravity > 0) return;
  LastLevelGravity = thisLevelDic;
  if (engine::GameObject* player = Game::LeadObject()) {
    engine::Transform& t = player->transform();
    engine::Vec3 p = t.position();
    // TimeRunDic still holds the old sign here and in the roll below; it must be flipped only
    // after both have used it.
    p.y += kGravityTurnLift * float(TimeRunDic);
    t.set_position(p);
    float heading = t.local_euler().y;
    engine().tweens().rotate_local(*player, {0, heading, TimeRunDic > 0 ? 180.0f : 0.0f}, kGravityTurnSeconds);
  }
  TimeRunDic = -TimeRunDic;
  engine().gravity() = -engine().gravity();
}

void MainManager::ChangeLevel(const std::string& LevelName, CallBack callBack) {
  EventManager::DispatchEvent(Events::ShowLoading, true);
  EventManager::DispatchEvent(Events::StartChangeLevel);
  engine().load_scene(LevelName);
  // The boss level starts with normal gravity even when the level before it was upside down; demon
  // itself is left as it was.
  if (LevelName == "BossLV") ChangeTimeDuc(1);
  // An empty function, as ChangeLevelWithoutCallBack passes, registers nothing.
  if (callBack.fn) engine().add_scene_loaded(callBack.owner, callBack.name, std::move(callBack.fn));
}

void MainManager::NextLevel() {
  int n = engine().random().range(1, 5);
  std::string name = std::to_string(n);
  // A draw of 3 loads "3", or "3Opposite" in upside-down mode.
  if (demon) name += "Opposite";
  if (EnemyManager::instance) EnemyManager::instance->AddMaxEnmey(5);
  LoadLevel(name);
}

void MainManager::LoadLevel(const std::string& LevelName) {
  // The name must match the one NextLevelCallBack removes, since owner and name together identify
  // the registration.
  ChangeLevel(LevelName, {this, "NextLevelCallBack",
                          [this](const engine::Scene& s, engine::LoadSceneMode m) { NextLevelCallBack(s, m); }});
}

void MainManager::NextLevelCallBack(const engine::Scene&, engine::LoadSceneMode) {
  // Off the notification first: a content error below must not leave it to run on every later load.
  engine().remove_scene_loaded(this, "NextLevelCallBack");
  if (UIManager::instance) UIManager::instance->Open("MainViewUI");
  Game::ResetLeadForLevel(true);
  // Comes after the reset so that the lift and roll start from the lead's reset state. If the
  // previous level was upside down too, LastLevelGravity is already -1 and no second turn happens.
  if (demon) ChangeTimeDuc(-1);
}

void MainManager::GameOver() {
  EventManager::DispatchEvent(Events::GameOver);
  ChangeLevel("Start", {this, "BackHomeCallBack",
                        [this](const engine::Scene& s, engine::LoadSceneMode m) { BackHomeCallBack(s, m); }});
  Game::DestroyLead();
  EffectPlayer::Of(engine()).Clear();
  LV = 1;
  demon = false;
  // After an upside-down level 1 * -1 is negative and gravity turns back; after a normal one this
  // does nothing.
  ChangeTimeDuc(1);
}

void MainManager::BackHomeCallBack(const engine::Scene&, engine::LoadSceneMode) {
  // Without this the start screen would be opened again after every later scene load.
  engine().remove_scene_loaded(this, "BackHomeCallBack");
  engine().time().time_scale = 1;
  if (UIManager::instance) UIManager::instance->Open("StartViewUI");
}

void MainManager::PLayEffect(engine::Ref<engine::GameObject> target, const std::string& name, float time,
                             engine::Vec3 offset) {
  EffectPlayer::Of(engine()).Play(std::move(target), name, time, offset);
}

void MainManager::RemoveParticle(engine::Ref<engine::GameObject> target) {
  EffectPlayer::Of(engine()).Forget(std::move(target));
}

void MainManager::StopEffect(engine::Ref<engine::ParticleEffect> effect, float time) {
  EffectPlayer::Of(engine()).StopAfter(std::move(effect), time);
}

size_t MainManager::EffectCount(int objectId) const { return EffectPlayer::Of(engine()).Count(objectId); }

engine::ParticleEffect* MainManager::FindEffect(int objectId, const std::string& name) const {
  return EffectPlayer::Of(engine()).Find(objectId, name);
}

// "ChangeLevel" is bound to the form without a callback. The cast on PLayEffect picks the Vec3
// overload, because the bare name would be ambiguous between the two.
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

// The game flow: which level comes next, the upside-down mode and the gravity sign of the whole game,
// the way back home, focus saves, and the front door of the effect player (game/core/EffectPlayer.h).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/codec.h"
#include "engine/engine.h"

namespace engine {
class ParticleEffect;
}

class MainManager : public engine::Component {
 public:
  // A scene-loaded callback; it is known by (owner, name) so that it can remove itself when it runs.
  struct CallBack {
    const void* owner = nullptr;
    std::string name;
    std::function<void(const engine::Scene&, engine::LoadSceneMode)> fn;
  };

  static MainManager* instance;

  int TimeRunDic = 1;          // gravity and direction sign: +1 normal, -1 upside down
  bool IsInGame = false;       // the player pressed a level's start button (never reset)
  int LV = 1;                  // number of the current level of the run, from 1
  bool demon = true;           // upside-down mode: every ordinary level is its "Opposite" twin
  int LastLevelGravity = 1;    // gravity sign last applied by ChangeTimeDuc

  void on_create() override;
  void on_start() override;
  void on_destroy() override;
  void on_application_focus(bool focus) override;
  void on_application_pause(bool paused) override;

  // Turns gravity to `thisLevelDic` (+1 or -1) when it does not already point that way, moving and
  // rolling the lead animal with it.
  void ChangeTimeDuc(int thisLevelDic);
  // Starts loading a scene; `callBack` runs once when it has loaded.
  void ChangeLevel(const std::string& LevelName, CallBack callBack);
  // The console's form: no callback.
  void ChangeLevelWithoutCallBack(const std::string& LevelName) { ChangeLevel(LevelName, {}); }
  void NextLevel();
  // Loads a level by name as NextLevel does after its draw (the level screen, the lead animal's reset,
  // and the upside-down turn when `demon` is on).
  void LoadLevel(const std::string& LevelName);
  void GameOver();
  // Plays "Prefab/Effect/<name>" attached to the target for `time` seconds of game time, at `offset`
  // (scaled by the target's local x scale). One effect object per target and name.
  void PLayEffect(engine::Ref<engine::GameObject> target, const std::string& name, float time, engine::Vec3 offset);
  void PLayEffect(engine::Ref<engine::GameObject> target, const std::string& name, float time, float x, float y,
                  float z) {
    PLayEffect(target, name, time, {x, y, z});
  }
  void RemoveParticle(engine::Ref<engine::GameObject> target);
  void StopEffect(engine::Ref<engine::ParticleEffect> effect, float time);

  // How many effects are registered for an object (0 when none).
  size_t EffectCount(int objectId) const;
  engine::ParticleEffect* FindEffect(int objectId, const std::string& name) const;

 private:
  void TestSingleton();
  void SetInGame(bool b);
  void NextLevelCallBack(const engine::Scene& scene, engine::LoadSceneMode mode);
  void BackHomeCallBack(const engine::Scene& scene, engine::LoadSceneMode mode);
};

void RegisterMainManager(engine::Registry& registry);

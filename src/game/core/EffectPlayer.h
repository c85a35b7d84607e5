// The particle effects the game shows on objects (skills, the level-up): one effect object per
// object and effect name, made from "Prefab/Effect/<name>" on first use and played again after.
// One per engine; MainManager.PLayEffect is its front door.
#pragma once

#include <map>
#include <string>

#include "engine/codec.h"
#include "engine/engine.h"

namespace engine {
class ParticleEffect;
}

class EffectPlayer {
 public:
  static EffectPlayer& Of(engine::Engine& engine) { return engine.state<EffectPlayer>(); }

  // Plays the named effect on the target for `time` seconds of game time, at `offset` scaled by the
  // target's local x scale; nothing when the target is gone.
  void Play(engine::Ref<engine::GameObject> target, const std::string& name, float time, engine::Vec3 offset);
  // Stops the effect after `time` seconds of game time, unless it is gone by then.
  void StopAfter(engine::Ref<engine::ParticleEffect> effect, float time);
  // Forgets the effects of an object (they go with it).
  void Forget(engine::Ref<engine::GameObject> target);
  // Forgets every object's effects (the end of a run).
  void Clear() { particleSystem.clear(); }

  size_t Count(int objectId) const;
  engine::ParticleEffect* Find(int objectId, const std::string& name) const;

 private:
  std::map<int, std::map<std::string, engine::Ref<engine::ParticleEffect>>> particleSystem;
  std::map<std::string, engine::TemplateRef> EffectDic;
};

/*
 * Keeps two caches: effect templates by name, and handles to the copies made so far by object
 * instance id and effect name. Play fills both on demand, starts the effect and passes it to
 * StopAfter, which sets the timer that ends it. Forget and Clear drop handles only, so a loaded
 * template is reused for later objects.
 */
#include "game/core/EffectPlayer.h"

#include "engine/particle_effect.h"
#include "game/core/AssetManager.h"

void EffectPlayer::Play(engine::Ref<engine::GameObject> target, const std::string& name, float time,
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
  // Reached with a null effect both on first use and when the stored handle no longer leads to a
  // live one; the new copy's handle then replaces the old entry.
  if (!effect) {
    engine::GameObject& copy = object->engine().instantiate_resource(found->second.path, &object->transform());
    engine::Vec3 s = object->transform().local_scale();
    // The x scale serves all three axes: an offset of (0, 2, 0) on a target scaled (0.5, 3, 1)
    // puts the copy at y = 1.
    copy.transform().set_local_position({offset.x * s.x, offset.y * s.x, offset.z * s.x});
    effect = copy.get_in_children<engine::ParticleEffect>(true);
    if (!effect) throw engine::ContentError("effect \"Prefab/Effect/" + name + "\" has no ParticleEffect");
    effects[name] = effect->ref<engine::ParticleEffect>();
  }
  effect->play();
  StopAfter(effect->ref<engine::ParticleEffect>(), time);
}

void EffectPlayer::StopAfter(engine::Ref<engine::ParticleEffect> effect, float time) {
  // The timer belongs to the effect itself: it goes with the effect, and survives scene changes with it.
  if (engine::ParticleEffect* e = effect.get())
    e->after(time, [effect] {
      if (engine::ParticleEffect* live = effect.get()) live->stop();
    });
}

void EffectPlayer::Forget(engine::Ref<engine::GameObject> target) {
  if (engine::GameObject* object = target.get()) particleSystem.erase(object->instance_id());
}

size_t EffectPlayer::Count(int objectId) const {
  auto it = particleSystem.find(objectId);
  return it == particleSystem.end() ? 0 : it->second.size();
}

engine::ParticleEffect* EffectPlayer::Find(int objectId, const std::string& name) const {
  auto it = particleSystem.find(objectId);
  if (it == particleSystem.end()) return nullptr;
  auto e = it->second.find(name);
  return e == it->second.end() ? nullptr : e->second.get();
}

/*
 * Publishes the death effect's two inputs as editable fields, and their combined result,
 * EffectShown, as a value computed on each read.
 */
#include "game/world/EffectManager.h"

#include "engine/registry.h"

void RegisterEffectManager(engine::Registry& registry) {
  registry.add<EffectManager>("EffectManager")
      .singleton(&EffectManager::instance)
      .field("EffectMaterial", &EffectManager::EffectMaterial)
      .field("NeedEffect", &EffectManager::NeedEffect)
      .property("EffectShown", [](const EffectManager& m) { return m.EffectShown(); });
}

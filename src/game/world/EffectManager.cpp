#include "game/world/EffectManager.h"

#include "engine/registry.h"

void RegisterEffectManager(engine::Registry& registry) {
  registry.add<EffectManager>("EffectManager").singleton(&EffectManager::instance)
      .field("NeedEffect", &EffectManager::NeedEffect);
}

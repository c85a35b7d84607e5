#include "game/world/PropManager.h"

#include "engine/registry.h"

void RegisterPropManager(engine::Registry& registry) {
  registry.add<PropManager>("PropManager").singleton(&PropManager::instance);
}

/*
 * Registers BuffManager as a component type, with BuffManager::instance as its singleton pointer.
 */
#include "game/world/BuffManager.h"

#include "engine/registry.h"

void RegisterBuffManager(engine::Registry& registry) {
  registry.add<BuffManager>("BuffManager").singleton(&BuffManager::instance);
}

#include "game/world/RayManager.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

void RayManager::on_start() {
  if (IsInstance()) EventManager::AddEvent(Events::GameOver, this, &RayManager::GameOver);
}

void RayManager::GameOver() {}

void RegisterRayManager(engine::Registry& registry) {
  registry.add<RayManager>("RayManager").singleton(&RayManager::instance);
}

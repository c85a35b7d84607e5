#include "game/world/FlyerManager.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

void FlyerManager::on_start() {
  if (IsInstance()) EventManager::AddEvent(Events::GameOver, this, &FlyerManager::GameOver);
}

void FlyerManager::GameOver() {}

void RegisterFlyerManager(engine::Registry& registry) {
  registry.add<FlyerManager>("FlyerManager").singleton(&FlyerManager::instance);
}

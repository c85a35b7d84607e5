/*
 * Hands each flyer to the manager on start; the component has no movement code of its own.
 */
#include "game/world/Flyer.h"

#include "engine/registry.h"
#include "game/world/FlyerManager.h"

void Flyer::on_start() {
  if (FlyerManager::instance) FlyerManager::instance->AddFlyer(ref<Flyer>());
}

void RegisterFlyer(engine::Registry& registry) {
  registry.add<Flyer>("Flyer").field("flyerType", &Flyer::flyerType).field("Speed", &Flyer::Speed);
}

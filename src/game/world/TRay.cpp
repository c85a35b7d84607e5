/*
 * Enters the object and its Depth with the RayManager on start; without a manager it does nothing.
 */
#include "game/world/TRay.h"

#include "engine/registry.h"
#include "game/world/RayManager.h"

void TRay::on_start() {
  if (RayManager::instance) RayManager::instance->AddRay(game_object().ref(), Depth);
}

void RegisterTRay(engine::Registry& registry) { registry.add<TRay>("TRay").field("Depth", &TRay::Depth); }

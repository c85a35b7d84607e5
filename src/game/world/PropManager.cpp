#include "game/world/PropManager.h"

#include "engine/registry.h"

void PropManager::MadeProp(int Id, engine::Vec3 position, engine::Quat rotation) {
  // No prop templates yet: a drop leaves nothing behind.
  (void)Id;
  (void)position;
  (void)rotation;
}

void RegisterPropManager(engine::Registry& registry) {
  registry.add<PropManager>("PropManager").singleton(&PropManager::instance);
}

// The component types of the level world.
#include "engine/registry.h"
#include "game/world/BuffManager.h"
#include "game/world/EffectManager.h"
#include "game/world/FlyerManager.h"
#include "game/world/PropManager.h"
#include "game/world/RayManager.h"
#include "game/world/SoundManager.h"

void RegisterWorldTypes(engine::Registry& registry) {
  RegisterRayManager(registry);
  RegisterFlyerManager(registry);
  RegisterPropManager(registry);
  RegisterSoundManager(registry);
  RegisterEffectManager(registry);
  RegisterBuffManager(registry);
}

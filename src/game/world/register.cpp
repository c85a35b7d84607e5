// The component types of the level world.
#include "engine/registry.h"
#include "game/world/ActionFeedback.h"
#include "game/world/BuffManager.h"
#include "game/world/CameraEffect.h"
#include "game/world/CameraManager.h"
#include "game/world/EffectManager.h"
#include "game/world/FallFlash.h"
#include "game/world/Flyer.h"
#include "game/world/FlyerManager.h"
#include "game/world/Playstart.h"
#include "game/world/PosTarget.h"
#include "game/world/PropManager.h"
#include "game/world/PropTrigger.h"
#include "game/world/RayManager.h"
#include "game/world/SoundManager.h"
#include "game/world/TCollision.h"
#include "game/world/TRay.h"
#include "game/world/TTransfer.h"
#include "game/world/TTrigger.h"

// Fills the registry by calling one function per component type; RegisterTRay, for example, adds
// TRay under its name with its Depth field. A new component needs its include above and its call
// here. Names and fields are listed beside each class, so a change to a field belongs there and
// leaves this list alone.
void RegisterWorldTypes(engine::Registry& registry) {
  RegisterRayManager(registry);
  RegisterFlyerManager(registry);
  RegisterTCollision(registry);
  RegisterTTrigger(registry);
  RegisterPlaystart(registry);
  RegisterTTransfer(registry);
  RegisterPosTarget(registry);
  RegisterCameraManager(registry);
  RegisterTRay(registry);
  RegisterFlyer(registry);
  RegisterPropManager(registry);
  RegisterPropTrigger(registry);
  RegisterSoundManager(registry);
  RegisterEffectManager(registry);
  RegisterCameraEffect(registry);
  RegisterFallFlash(registry);
  RegisterBuffManager(registry);
  RegisterActionFeedback(registry);
}

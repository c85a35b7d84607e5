// The component types of the lead animal.
#include "engine/registry.h"
#include "game/player/AnimationCtr.h"
#include "game/player/Controller.h"
#include "game/player/DragButton.h"
#include "game/player/Information.h"
#include "game/player/InputManager.h"
#include "game/player/MainButton.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerView.h"
#include "game/player/ShotSound.h"
#include "game/player/Weapon.h"

// Each component supplies its own registration function, and this passes the one registry through
// them all. A new component type for the lead animal needs its header included above and its call
// added here, or RegisterGame will not register it through this function.
void RegisterPlayerTypes(engine::Registry& registry) {
  RegisterPlayerManager(registry);
  RegisterController(registry);
  RegisterInformation(registry);
  RegisterInputManager(registry);
  RegisterAnimationCtr(registry);
  RegisterWeapon(registry);
  RegisterShotSound(registry);
  RegisterMainButton(registry);
  RegisterDragButton(registry);
  RegisterPlayerBullet(registry);
  RegisterPlayerView(registry);
}

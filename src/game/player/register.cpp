// The component types of the lead animal.
#include "engine/registry.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerManager.h"

void RegisterPlayerTypes(engine::Registry& registry) {
  RegisterPlayerManager(registry);
  RegisterController(registry);
  RegisterInformation(registry);
  RegisterInputManager(registry);
}

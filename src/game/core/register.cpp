// The component types of the game core.
#include "engine/registry.h"
#include "game/core/BusConsole.h"
#include "game/core/DataManager.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"

void RegisterCoreTypes(engine::Registry& registry) {
  RegisterMainManager(registry);
  RegisterUIManager(registry);
  RegisterDataManager(registry);
  RegisterBusConsole(registry);
}

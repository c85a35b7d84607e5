// The component types of the enemies.
#include "engine/registry.h"
#include "game/enemies/EnemyManager.h"

void RegisterEnemyTypes(engine::Registry& registry) { RegisterEnemyManager(registry); }

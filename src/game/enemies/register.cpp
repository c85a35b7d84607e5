// The component types of the enemies.
#include "engine/registry.h"
#include "game/enemies/AIMove.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyAttackParticle.h"
#include "game/enemies/EnemyConsole.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/MadeEnemy.h"
#include "game/enemies/NavigationGraph.h"
#include "game/enemies/PathRequester.h"
#include "game/enemies/Trace.h"

// Each call hands the same registry to one component's own register function. The registry finds a
// type by the name given there, so a new enemy component needs both its header above and a call
// here before it can be looked up by name. No call here uses another's result.
void RegisterEnemyTypes(engine::Registry& registry) {
  RegisterEnemyManager(registry);
  RegisterEnemyInformation(registry);
  RegisterEnemyHealthBar(registry);
  RegisterAIMove(registry);
  RegisterPathRequester(registry);
  RegisterEnemyAttack(registry);
  RegisterEnemyAttackParticle(registry);
  RegisterEnemyBullet(registry);
  RegisterTrace(registry);
  RegisterMadeEnemy(registry);
  RegisterNavigationGraph(registry);
  RegisterEnemyConsole(registry);
}

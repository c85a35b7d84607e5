#include "game/register.h"

#include "engine/engine.h"
#include "engine/registry.h"

void RegisterCoreTypes(engine::Registry& registry);
void RegisterPlayerTypes(engine::Registry& registry);
void RegisterSkillTypes(engine::Registry& registry);
void RegisterEnemyTypes(engine::Registry& registry);
void RegisterWorldTypes(engine::Registry& registry);
void RegisterScreenTypes(engine::Registry& registry);
void RegisterAdsTypes(engine::Registry& registry);

void RegisterGame(engine::Engine& engine) {
  // Physics layers of the game; the collision matrix lives with the physics settings.
  engine.layers().define(8, "MainPlayer");
  engine.layers().define(9, "Enemy");
  engine.layers().define(10, "Obstacles");

  auto& r = engine.registry();
  RegisterCoreTypes(r);
  RegisterPlayerTypes(r);
  RegisterSkillTypes(r);
  RegisterEnemyTypes(r);
  RegisterWorldTypes(r);
  RegisterScreenTypes(r);
  RegisterAdsTypes(r);
}

#include "game/register.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "game/core/LevelArt.h"

void RegisterCoreTypes(engine::Registry& registry);
void RegisterPlayerTypes(engine::Registry& registry);
void RegisterSkillTypes(engine::Registry& registry);
void RegisterEnemyTypes(engine::Registry& registry);
void RegisterWorldTypes(engine::Registry& registry);
void RegisterScreenTypes(engine::Registry& registry);
void RegisterAdsTypes(engine::Registry& registry);

void RegisterGame(engine::Engine& engine) {
  // Physics layers of the game and which of them touch.
  engine.layers().define(8, "MainPlayer");
  engine.layers().define(9, "Enemy");
  engine.layers().define(10, "Obstacles");
  engine.layers().define(11, "EnemyReach");
  engine.layers().define(12, "Shots");
  engine.layers().define(13, "EnemyShots");
  // Creatures pass through one another and through the lead animal instead of shoving: their reach
  // volumes and their shots are what meet it. A reach volume meets nothing else, so a crowd of
  // creatures costs the physics no pairs of reach volumes with one another, with bodies or shots.
  auto& physics = engine::PhysicsSystem::of(engine);
  physics.set_layer_collision(9, 9, false);
  physics.set_layer_collision(9, 8, false);
  for (int layer = 0; layer < 32; ++layer) physics.set_layer_collision(11, layer, layer == 8);
  // The reach volumes of a crowd overlap one another by the hundred: tested against the lead
  // animal's few colliders directly, they stay out of the physics' tree.
  physics.set_layer_tested_directly(11, true);
  // Shots do not meet shots. The lead animal's meet everything else (a piercing shot strikes the
  // creatures it passes and ends on anything else solid); the creatures' find what they hit by
  // their rays and take no trigger calls, and meet no creature either.
  for (int shots : {12, 13}) {
    physics.set_layer_collision(shots, 12, false);
    physics.set_layer_collision(shots, 13, false);
  }
  physics.set_layer_collision(13, 9, false);

  auto& r = engine.registry();
  RegisterCoreTypes(r);
  RegisterPlayerTypes(r);
  RegisterSkillTypes(r);
  RegisterEnemyTypes(r);
  RegisterWorldTypes(r);
  RegisterScreenTypes(r);
  RegisterAdsTypes(r);
  InstallLevelArt(engine);
}

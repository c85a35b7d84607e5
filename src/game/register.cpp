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
  engine.layers().define(14, "PiercingShots");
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
  // Most shots find what they hit by their rays, and nothing listens for their touches: the lead
  // animal's plain shots ("Shots") and the creatures' ("EnemyShots") meet nothing, and kept out of
  // the physics' tree, a shot flying through a crowd no longer looks up every creature around it as
  // it goes. Only a piercing shot strikes by touch: it meets everything but shots, striking the
  // creatures it passes and ending on anything else solid.
  for (int layer = 0; layer < 32; ++layer) {
    physics.set_layer_collision(12, layer, false);
    physics.set_layer_collision(13, layer, false);
  }
  physics.set_layer_tested_directly(12, true);
  physics.set_layer_tested_directly(13, true);
  physics.set_layer_collision(14, 14, false);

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

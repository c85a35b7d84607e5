// Shared operations with no state: the special shot, the rarity colours and the enemy factory.
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/engine.h"

class PublicFunction {
 public:
  // Spawns a copy of `子弹` at the gun, facing the run, pushes it once with `Speed` and gives it the
  // damage, sound, area radius and area flag; it is removed 20 s of game time later.
  static engine::GameObject* TeshuFire(const engine::TemplateRef& 子弹, float Speed, float Damage, const std::string& sound,
                                       float range, bool isAoe);
  // Frame colour of an animal's rarity level: 2 green, 3 blue, 4 purple, 5 gold, any other white.
  static engine::Color GetColor(int Level);
  // Builds one enemy of the "Enemy" table's record `id`, scaled by difficulty, level and mode; it is
  // not registered. nullptr when the record or its template is missing.
  static engine::GameObject* FMadeEnemy(int id, engine::Vec3 position, engine::Quat rotation, bool IsBoss);
  // The scale FMadeEnemy gives an enemy of the table's `level` at the level counter `LV`.
  static float EnemyScale(int level, int LV, bool IsBoss);
};

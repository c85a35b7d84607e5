// What every skill reaches for: the chance test on the game's seeded generator, the statistics of the
// animal it sits on, a homing shot of its own, and the effect player.
#pragma once

#include <string>

#include "engine/codec.h"
#include "engine/engine.h"
#include "game/skills/SkillType.h"

class EnemyInformation;
class Information;

namespace Skills {

// The chance test: a fresh draw r from [0, 1], both ends included; passes when r <= p (so a p of 1 or
// more always passes). Every test draws, so a seeded run draws the same numbers in the same order.
bool Chance(float p);

// An enemy counts as killed by a hit when its health is at or below 0 as the handler looks.
bool Killed(const EnemyInformation& enemy);

// The statistics of the animal the skill sits on; nullptr when its object carries none.
Information* Player(const engine::Component& skill);

// Plays "Prefab/Effect/<name>" on the object for `time` seconds of game time at the local offset.
void Play(engine::GameObject& target, const char* name, float time, engine::Vec3 offset = {});

// Sounds "Sound/<name>" from the object.
void Sound(engine::GameObject& source, const char* name);

// The homing shot template `path`, or a content error naming it (skills load theirs on creation).
engine::TemplateRef LoadShot(const std::string& path);
// Spawns a copy of the homing shot at `position`, unturned, dealing `damage` as an extra hit of `from`.
void Shoot(engine::Engine& engine, const engine::TemplateRef& shot, engine::Vec3 position, float damage, SkillType from);

// The records of the "Prop" table that the drop skills leave behind.
constexpr int kHealthBag = 1;
constexpr int kDamageArea = 2;
constexpr int kLandMine = 3;
constexpr int kExpBag = 4;
// Leaves the prop of record `PropId` at `position`, unturned; nothing without a prop registry.
void Drop(int PropId, engine::Vec3 position);

}  // namespace Skills

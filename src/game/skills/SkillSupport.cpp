/*
 * Gives skills their common moves: rolling a chance, reading the animal's statistics, playing
 * effects and sounds, and spawning shots or props. Missing content and missing managers are
 * treated differently: a homing shot that cannot be found throws a content error, while a sound or
 * prop without its manager is skipped silently.
 */
#include "game/skills/SkillSupport.h"

#include "game/core/AssetManager.h"
#include "game/core/GameLookups.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/Trace.h"
#include "game/player/Information.h"
#include "game/world/PropManager.h"
#include "game/world/SoundManager.h"

namespace Skills {

bool Chance(float p) {
  float r = engine::Engine::current().random().value();
  return r <= p;
}

bool Killed(const EnemyInformation& enemy) { return enemy.bloodvolume <= 0; }

Information* Player(const engine::Component& skill) { return skill.game_object().get<Information>(); }

void Play(engine::GameObject& target, const char* name, float time, engine::Vec3 offset) {
  Game::PlayEffect(target.ref(), name, time, offset);
}

void Sound(engine::GameObject& source, const char* name) {
  if (SoundManager::instance) SoundManager::instance->PlayAudioEffect(source.ref(), name);
}

engine::TemplateRef LoadShot(const std::string& path) {
  engine::TemplateRef shot = AssetManager::LoadAsset<engine::TemplateRef>(path);
  if (shot.empty()) throw engine::ContentError("homing shot \"" + path + "\" not found");
  return shot;
}

void Shoot(engine::Engine& engine, const engine::TemplateRef& shot, engine::Vec3 position, float damage, SkillType from) {
  // The template is looked up by path again for each shot, so a missing one throws here too,
  // before anything is spawned.
  const engine::Json* tmpl = engine::Resources::json(shot.path);
  if (!tmpl) throw engine::ContentError("homing shot \"" + shot.path + "\" not found");
  engine::GameObject& copy = engine.instantiate(*tmpl, shot.path, position, engine::Quat{});
  Trace* trace = copy.get<Trace>();
  if (!trace) throw engine::ContentError("homing shot \"" + shot.path + "\" has no Trace");
  // Set on the spawned copy after instantiation, so these values replace whatever the template
  // gave the two fields.
  trace->Damage = damage;
  trace->Source = int(from);
}

void Drop(int PropId, engine::Vec3 position) {
  if (PropManager::instance) PropManager::instance->MadeProp(PropId, position, engine::Quat{});
}

}  // namespace Skills

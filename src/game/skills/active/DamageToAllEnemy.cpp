/*
 * Sends one damage event for all enemies when the active-skill event arrives. The skill holds no
 * list of enemies: it only works out the amount and leaves the hits to the event's handlers.
 */
#include "game/skills/active/DamageToAllEnemy.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/enemies/DamageSources.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

void DamageToAllEnemy::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &DamageToAllEnemy::SkillDo);
}

void DamageToAllEnemy::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &DamageToAllEnemy::SkillDo);
}

void DamageToAllEnemy::AndOne() { LandomDamagePercent += 1; }

void DamageToAllEnemy::SkillDo() {
  Information* player = Skills::Player(*this);
  if (!player) return;
  // Declared before the dispatch so that the source is already marked when handlers deal the
  // damage.
  DealtBySkill by(SkillType::DamageToAllEnemy);
  // Attack 15 with a multiple of 2 sends 30; each AndOne adds another full attack damage, so the
  // next level sends 45.
  EventManager::DispatchEvent(Events::DamageToAllEnemy, player->AttackDamage * float(LandomDamagePercent));
  Skills::Play(game_object(), "DamageToAllEnemy", 2);
  active_internal::PlaySkillSound(*this, SoundName);
}

void RegisterDamageToAllEnemy(engine::Registry& registry) {
  registry.add<DamageToAllEnemy>("DamageToAllEnemy")
      .field("LandomDamagePercent", &DamageToAllEnemy::LandomDamagePercent)
      .field("SoundName", &DamageToAllEnemy::SoundName)
      .op("SkillDo", &DamageToAllEnemy::SkillDo)
      .op("AndOne", &DamageToAllEnemy::AndOne);
}

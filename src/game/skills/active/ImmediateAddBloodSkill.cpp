/*
 * Heals the player once, on the active-skill event, by a share of full health; there is no window
 * to run down.
 */
#include "game/skills/active/ImmediateAddBloodSkill.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

void ImmediateAddBloodSkill::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &ImmediateAddBloodSkill::SkillDo);
}

void ImmediateAddBloodSkill::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &ImmediateAddBloodSkill::SkillDo);
}

// Adds ten points of full health per level: 0.3 becomes 0.4, so a maximum of 100 heals 40 instead
// of 30.
void ImmediateAddBloodSkill::AndOne() { AddBloodPercent += 0.1f; }

void ImmediateAddBloodSkill::SkillDo() {
  Information* player = Skills::Player(*this);
  if (!player) return;
  // The share is taken of full health, not of what is left: 40 of 100 at 0.3 asks for 70. The sum
  // is passed on unclamped, so 90 of 100 asks for 120.
  player->SetBlood(player->bloodvolume + player->MaxBlood * AddBloodPercent);
  Skills::Play(game_object(), "ImmediateAddBlood", 3);
  active_internal::PlaySkillSound(*this, SoundName);
}

void RegisterImmediateAddBloodSkill(engine::Registry& registry) {
  registry.add<ImmediateAddBloodSkill>("ImmediateAddBloodSkill")
      .field("AddBloodPercent", &ImmediateAddBloodSkill::AddBloodPercent)
      .field("SoundName", &ImmediateAddBloodSkill::SoundName)
      .op("SkillDo", &ImmediateAddBloodSkill::SkillDo)
      .op("AndOne", &ImmediateAddBloodSkill::AndOne);
}

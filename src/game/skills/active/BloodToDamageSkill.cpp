/*
 * Halves the player's health and full health and multiplies the attack damage when the
 * active-skill event arrives. There is no timer and nothing is undone, so firing again compounds
 * the trade.
 */
#include "game/skills/active/BloodToDamageSkill.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

void BloodToDamageSkill::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &BloodToDamageSkill::SkillDo);
}

void BloodToDamageSkill::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &BloodToDamageSkill::SkillDo);
}

// The next firing uses the higher factor, 3 instead of 2; attack damage already multiplied is left
// as it is.
void BloodToDamageSkill::AndOne() { DamageBeishu += 1; }

void BloodToDamageSkill::SkillDo() {
  Information* player = Skills::Player(*this);
  if (!player) return;
  // With 80 of 100 health, attack 10 and a factor of 2, this asks for 40 of 50 health and gives
  // attack 20. Full health changes first, so SetBlood runs with the new maximum in place.
  player->MaxBlood *= 0.5f;
  player->SetBlood(player->bloodvolume * 0.5f);
  player->AttackDamage *= float(DamageBeishu);
  Skills::Play(game_object(), "BloodToDamage", 2);
  active_internal::PlaySkillSound(*this, SoundName);
}

void RegisterBloodToDamageSkill(engine::Registry& registry) {
  registry.add<BloodToDamageSkill>("BloodToDamageSkill")
      .field("DamageBeishu", &BloodToDamageSkill::DamageBeishu)
      .field("SoundName", &BloodToDamageSkill::SoundName)
      .op("SkillDo", &BloodToDamageSkill::SkillDo)
      .op("AndOne", &BloodToDamageSkill::AndOne);
}

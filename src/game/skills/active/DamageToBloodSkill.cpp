/*
 * Multiplies the player's health and full health and halves the attack damage when the
 * active-skill event arrives. Nothing is timed or undone, so another firing multiplies the already
 * changed values.
 */
#include "game/skills/active/DamageToBloodSkill.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

void DamageToBloodSkill::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &DamageToBloodSkill::SkillDo);
}

void DamageToBloodSkill::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &DamageToBloodSkill::SkillDo);
}

// Raises the health factor from 2 to 3 for later firings; the attack damage is halved whatever the
// level.
void DamageToBloodSkill::AndOne() { DamageBeishu += 1; }

void DamageToBloodSkill::SkillDo() {
  Information* player = Skills::Player(*this);
  if (!player) return;
  // With 80 of 100 health, attack 10 and a factor of 2, this asks for 160 of 200 health and leaves
  // attack 5. The maximum is raised before SetBlood is called with the larger amount.
  player->MaxBlood *= float(DamageBeishu);
  player->SetBlood(player->bloodvolume * float(DamageBeishu));
  player->AttackDamage *= 0.5f;
  Skills::Play(game_object(), "DamageToBlood", 2);
  active_internal::PlaySkillSound(*this, SoundName);
}

void RegisterDamageToBloodSkill(engine::Registry& registry) {
  registry.add<DamageToBloodSkill>("DamageToBloodSkill")
      .field("DamageBeishu", &DamageToBloodSkill::DamageBeishu)
      .field("SoundName", &DamageToBloodSkill::SoundName)
      .op("SkillDo", &DamageToBloodSkill::SkillDo)
      .op("AndOne", &DamageToBloodSkill::AndOne);
}

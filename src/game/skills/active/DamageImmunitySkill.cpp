/*
 * Switches the player's immunity flag on for a timed window and off again when it ends. SkillDo
 * raises the flag and starts the countdown, and on_frame watches for its end.
 */
#include "game/skills/active/DamageImmunitySkill.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

void DamageImmunitySkill::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &DamageImmunitySkill::SkillDo);
}

void DamageImmunitySkill::on_frame() {
  // Leaves early on every frame but the one that ends the window, so the flag is cleared once per
  // window.
  if (!active_internal::WindowEnds(SlowTime, needHuifu, engine().time().delta)) return;
  if (Information* player = Skills::Player(*this)) player->DamageImmunity = false;
}

void DamageImmunitySkill::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &DamageImmunitySkill::SkillDo);
}

// Lengthens the immunity by 20%, from 5 to 6 and then 7.2 seconds, as read by the next SkillDo.
void DamageImmunitySkill::AndOne() { DamageImmunityTime *= 1.2f; }

void DamageImmunitySkill::SkillDo() {
  Information* player = Skills::Player(*this);
  if (!player) return;
  player->DamageImmunity = true;
  active_internal::StartWindow(SlowTime, needHuifu, DamageImmunityTime);
  // The effect is given the same duration as the window, so both cover the same span of game time.
  Skills::Play(game_object(), "DamageImmunity", DamageImmunityTime);
  active_internal::PlaySkillSound(*this, SoundName);
}

void RegisterDamageImmunitySkill(engine::Registry& registry) {
  registry.add<DamageImmunitySkill>("DamageImmunitySkill")
      .field("DamageImmunityTime", &DamageImmunitySkill::DamageImmunityTime)
      .field("SlowTime", &DamageImmunitySkill::SlowTime)
      .field("needHuifu", &DamageImmunitySkill::needHuifu)
      .field("SoundName", &DamageImmunitySkill::SoundName)
      .op("SkillDo", &DamageImmunitySkill::SkillDo)
      .op("AndOne", &DamageImmunitySkill::AndOne);
}

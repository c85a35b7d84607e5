/*
 * Lowers the player's damage share for a timed window and puts it back to 1 when the window ends.
 * SkillDo sets the share and starts the countdown; on_frame runs it down and restores the share.
 */
#include "game/skills/active/DamageDiscountSkill.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

void DamageDiscountSkill::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &DamageDiscountSkill::SkillDo);
}

void DamageDiscountSkill::on_frame() {
  if (!active_internal::WindowEnds(SlowTime, needHuifu, engine().time().delta)) return;
  // Reached only when the window ends; a share of 1 means hits count in full again.
  if (Information* player = Skills::Player(*this)) player->DamageDiscount = 1;
}

void DamageDiscountSkill::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &DamageDiscountSkill::SkillDo);
}

// Only the duration grows, from 10 to 12 and then 14.4 seconds; the share stays the same.
void DamageDiscountSkill::AndOne() { DamageDiscountTime *= 1.2f; }

void DamageDiscountSkill::SkillDo() {
  Information* player = Skills::Player(*this);
  // Without statistics there is nothing to protect, so no window, effect or sound starts either.
  if (!player) return;
  // At 0.7 a hit of 50 costs 35.
  player->DamageDiscount = DamageDiscount;
  active_internal::StartWindow(SlowTime, needHuifu, DamageDiscountTime);
  Skills::Play(game_object(), "DamageDiscount", DamageDiscountTime);
  active_internal::PlaySkillSound(*this, SoundName);
}

void RegisterDamageDiscountSkill(engine::Registry& registry) {
  registry.add<DamageDiscountSkill>("DamageDiscountSkill")
      .field("DamageDiscount", &DamageDiscountSkill::DamageDiscount)
      .field("DamageDiscountTime", &DamageDiscountSkill::DamageDiscountTime)
      .field("SlowTime", &DamageDiscountSkill::SlowTime)
      .field("needHuifu", &DamageDiscountSkill::needHuifu)
      .field("SoundName", &DamageDiscountSkill::SoundName)
      .op("SkillDo", &DamageDiscountSkill::SkillDo)
      .op("AndOne", &DamageDiscountSkill::AndOne);
}

/*
 * Opens a timed window on the active-skill event and, while it lasts, answers each enemy-damaged
 * event with an extra hit. SkillDo starts the window, on_frame counts it down, and DoubleDamage
 * reads needHuifu to know whether it is open. Nothing on the player is changed, so there is
 * nothing to restore at the end.
 */
#include "game/skills/active/ActiveDoubleDamegaSkill.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

void ActiveDoubleDamegaSkill::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &ActiveDoubleDamegaSkill::SkillDo);
  EventManager::AddEvent(Events::EnemyDamaged, this, &ActiveDoubleDamegaSkill::DoubleDamage);
}

void ActiveDoubleDamegaSkill::on_frame() {
  // The result is not needed here: once the window ends, the cleared needHuifu is enough to stop
  // DoubleDamage.
  active_internal::WindowEnds(SlowTime, needHuifu, engine().time().delta);
}

void ActiveDoubleDamegaSkill::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &ActiveDoubleDamegaSkill::SkillDo);
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &ActiveDoubleDamegaSkill::DoubleDamage);
}

// Lengthens the window by 30%, from 10 to 13 and then 16.9 seconds; the next SkillDo reads the new
// length.
void ActiveDoubleDamegaSkill::AndOne() { DoubleDamageTime *= 1.3f; }

void ActiveDoubleDamegaSkill::SkillDo() {
  active_internal::StartWindow(SlowTime, needHuifu, DoubleDamageTime);
  Skills::Play(game_object(), "ActiveDoubleDamega", DoubleDamageTime);
  active_internal::PlaySkillSound(*this, SoundName);
}

void ActiveDoubleDamegaSkill::DoubleDamage(EnemyInformation* enemy) {
  // Stays in scope until the handler returns, so the extra hit below is dealt while this skill is
  // marked as its source.
  DealtBySkill by(SkillType::ActiveDoubleDamegaSkill);
  if (!needHuifu || !enemy) return;
  if (Information* player = Skills::Player(*this)) enemy->ExtraDamage(player->AttackDamage);
}

void RegisterActiveDoubleDamegaSkill(engine::Registry& registry) {
  registry.add<ActiveDoubleDamegaSkill>("ActiveDoubleDamegaSkill")
      .field("DoubleDamageTime", &ActiveDoubleDamegaSkill::DoubleDamageTime)
      .field("SlowTime", &ActiveDoubleDamegaSkill::SlowTime)
      .field("needHuifu", &ActiveDoubleDamegaSkill::needHuifu)
      .field("SoundName", &ActiveDoubleDamegaSkill::SoundName)
      .op("SkillDo", &ActiveDoubleDamegaSkill::SkillDo)
      .op("AndOne", &ActiveDoubleDamegaSkill::AndOne);
}

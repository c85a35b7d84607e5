/*
 * Runs a timed window in which hits on living enemies cost them a share of MaxBlood. The
 * active-skill event opens the window in SkillDo, on_frame runs it down, and the EnemyDamaged
 * handler deals the extra damage. They are linked by needHuifu, so the handler can stay subscribed
 * outside the window and do nothing there.
 */
#include "game/skills/active/PercentBloodDamageSkill.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

void PercentBloodDamageSkill::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &PercentBloodDamageSkill::SkillDo);
  EventManager::AddEvent(Events::EnemyDamaged, this, &PercentBloodDamageSkill::PercentBloodDamage);
}

void PercentBloodDamageSkill::on_frame() {
  // The result can be dropped: clearing needHuifu is all the ending takes, as no player value has
  // to be restored.
  active_internal::WindowEnds(SlowTime, needHuifu, engine().time().delta);
}

void PercentBloodDamageSkill::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &PercentBloodDamageSkill::SkillDo);
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &PercentBloodDamageSkill::PercentBloodDamage);
}

// A window already running keeps its length; the first upgrade makes 10 seconds 12 from the next
// SkillDo on.
void PercentBloodDamageSkill::AndOne() { ZongTime *= 1.2f; }

void PercentBloodDamageSkill::SkillDo() {
  active_internal::StartWindow(SlowTime, needHuifu, ZongTime);
  Skills::Play(game_object(), "PercentBloodDamage", ZongTime);
  active_internal::PlaySkillSound(*this, SoundName);
}

void PercentBloodDamageSkill::PercentBloodDamage(EnemyInformation* enemy) {
  DealtBySkill by(SkillType::PercentBloodDamageSkill);
  // With MaxBlood 50 and a share of 0.2, a living enemy is dealt 10 more, whatever the size of the
  // hit.
  if (!needHuifu || !enemy || enemy->bloodvolume <= 0) return;
  enemy->ExtraDamage(enemy->MaxBlood * BloodPercentDamage);
}

void RegisterPercentBloodDamageSkill(engine::Registry& registry) {
  registry.add<PercentBloodDamageSkill>("PercentBloodDamageSkill")
      .field("BloodPercentDamage", &PercentBloodDamageSkill::BloodPercentDamage)
      .field("ZongTime", &PercentBloodDamageSkill::ZongTime)
      .field("SlowTime", &PercentBloodDamageSkill::SlowTime)
      .field("needHuifu", &PercentBloodDamageSkill::needHuifu)
      .field("SoundName", &PercentBloodDamageSkill::SoundName)
      .op("SkillDo", &PercentBloodDamageSkill::SkillDo)
      .op("AndOne", &PercentBloodDamageSkill::AndOne);
}

#include "game/skills/active/StrafeSkill.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

void StrafeSkill::on_start() { EventManager::AddEvent(Events::ActiveSkill, this, &StrafeSkill::SkillDo); }

void StrafeSkill::on_frame() {
  if (!active_internal::WindowEnds(SlowTime, needHuifu, engine().time().delta)) return;
  if (Information* player = Skills::Player(*this)) player->AttackInterval = oldSpeed;
}

void StrafeSkill::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &StrafeSkill::SkillDo);
}

void StrafeSkill::AndOne() { StrafeTime *= 1.2f; }

void StrafeSkill::SkillDo() {
  Information* player = Skills::Player(*this);
  if (!player) return;
  // Fired again while it runs, it only starts its time over: halving the halved interval and
  // keeping that as the one to restore would leave the faster firing for good.
  if (!needHuifu) {
    oldSpeed = player->AttackInterval;
    player->AttackInterval *= 0.5f;
  }
  active_internal::StartWindow(SlowTime, needHuifu, StrafeTime);
  Skills::Play(game_object(), "Strafe", StrafeTime);
  active_internal::PlaySkillSound(*this, SoundName);
}

void RegisterStrafeSkill(engine::Registry& registry) {
  registry.add<StrafeSkill>("StrafeSkill")
      .field("oldSpeed", &StrafeSkill::oldSpeed)
      .field("StrafeTime", &StrafeSkill::StrafeTime)
      .field("SlowTime", &StrafeSkill::SlowTime)
      .field("needHuifu", &StrafeSkill::needHuifu)
      .field("SoundName", &StrafeSkill::SoundName)
      .op("SkillDo", &StrafeSkill::SkillDo)
      .op("AndOne", &StrafeSkill::AndOne);
}

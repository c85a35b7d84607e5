/*
 * Fires a batch of bullets from one point when the active-skill event arrives. The bullet template
 * is loaded in on_start and kept in Bullet, so SkillDo only reads it and the player's current
 * attack damage.
 */
#include "game/skills/active/SummonBulletSkill.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

namespace {
const char* const kBulletPath = "Prefab/Prefabs/SummonBullet";
// Each bullet deals this many times the attack damage.
constexpr float kDamageFactor = 2;
}  // namespace

void SummonBulletSkill::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &SummonBulletSkill::SkillDo);
  // Replaces whatever the registered Bullet field held before the start.
  Bullet = Skills::LoadShot(kBulletPath);
}

void SummonBulletSkill::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &SummonBulletSkill::SkillDo);
}

void SummonBulletSkill::AndOne() { BulletNum += 3; }

void SummonBulletSkill::SkillDo() {
  Information* player = Skills::Player(*this);
  // Without a player there is no damage to scale, and without a template nothing to launch, so the
  // sound is left out too.
  if (!player || Bullet.empty()) return;
  engine::Vec3 at = transform().position();
  // With attack damage 5 and the default 10 bullets, each carries 10 and the volley 100 in total.
  // One upgrade makes it 13 bullets.
  for (int i = 0; i < BulletNum; ++i)
    Skills::Shoot(engine(), Bullet, at, player->AttackDamage * kDamageFactor,
                  SkillType::SummonBulletSkill);
  active_internal::PlaySkillSound(*this, SoundName);
}

void RegisterSummonBulletSkill(engine::Registry& registry) {
  registry.add<SummonBulletSkill>("SummonBulletSkill")
      .field("BulletNum", &SummonBulletSkill::BulletNum)
      .field("Bullet", &SummonBulletSkill::Bullet)
      .field("SoundName", &SummonBulletSkill::SoundName)
      .op("SkillDo", &SummonBulletSkill::SkillDo)
      .op("AndOne", &SummonBulletSkill::AndOne);
}

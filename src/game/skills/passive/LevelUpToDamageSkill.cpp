/*
 * Launches TrackNum shots from the player's position on each LevelUp event, using the template
 * that on_create loaded.
 */
#include "game/skills/passive/LevelUpToDamageSkill.h"

#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

namespace {
// Each shot deals this many attack damages.
constexpr float kShotDamageTimes = 2;
}  // namespace

void LevelUpToDamageSkill::on_create() { TrackBulle = Skills::LoadShot("Prefab/Prefabs/LevelUpBulle"); }

void LevelUpToDamageSkill::on_start() {
  EventManager::AddEvent(Events::LevelUp, this, &LevelUpToDamageSkill::LevelUpMakeDamage);
}

void LevelUpToDamageSkill::on_destroy() {
  EventManager::RemoveEvent(Events::LevelUp, this, &LevelUpToDamageSkill::LevelUpMakeDamage);
}

void LevelUpToDamageSkill::AndOne() { TrackNum += 1; }

void LevelUpToDamageSkill::LevelUpMakeDamage() {
  Information* player = Skills::Player(*this);
  if (!player) return;
  Skills::Play(player->game_object(), "LevelUpToDamage", 2, {0, 0.5f, 0});
  // Each shot carries the full damage, so the total grows with TrackNum: 3 shots at 10 attack
  // carry 20 each, 60 in all, and a fourth makes it 80. A TrackNum of zero or less launches none.
  for (int i = 0; i < TrackNum; ++i)
    Skills::Shoot(engine(), TrackBulle, player->transform().position(),
                  player->AttackDamage * kShotDamageTimes, SkillType::LevelUpToDamageSkill);
}

/*
 * Rolls Probability on each EnemyDamaged event and, on success, launches the shot template that
 * on_create loaded.
 */
#include "game/skills/onhit/TrackBulletSKill.h"

#include "game/core/EventManager.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

void TrackBulletSKill::on_create() { TrackBulle = Skills::LoadShot("Prefab/Prefabs/TrackBulle"); }
void TrackBulletSKill::on_start() {
  EventManager::AddEvent(Events::EnemyDamaged, this, &TrackBulletSKill::MakeTrackBulle);
}

void TrackBulletSKill::on_destroy() {
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &TrackBulletSKill::MakeTrackBulle);
}

// Levels compound: 0.3 becomes 0.36, then 0.432.
void TrackBulletSKill::AndOne() { Probability *= 1.2f; }

void TrackBulletSKill::MakeTrackBulle(EnemyInformation* enemy) {
  if (!enemy) return;
  if (!Skills::Chance(Probability)) return;
  Information* player = Skills::Player(*this);
  if (!player) return;
  // The position passed is that of the enemy just hit, not the player's; the player only supplies
  // the attack damage, read at this moment.
  Skills::Shoot(engine(), TrackBulle, enemy->transform().position(), player->AttackDamage, SkillType::TrackBulletSkill);
}

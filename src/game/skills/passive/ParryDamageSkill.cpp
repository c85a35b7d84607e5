/*
 * Rolls ParryProbability on each PlayerDamaged event and, on success, heals part or all of the
 * damage reported.
 */
#include "game/skills/passive/ParryDamageSkill.h"

#include <algorithm>

#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

void ParryDamageSkill::on_start() {
  EventManager::AddEvent(Events::PlayerDamaged, this, &ParryDamageSkill::ParryDamage);
}

void ParryDamageSkill::on_destroy() {
  EventManager::RemoveEvent(Events::PlayerDamaged, this, &ParryDamageSkill::ParryDamage);
}

void ParryDamageSkill::AndOne() { ParryNum += 3; }

void ParryDamageSkill::ParryDamage(float Damage) {
  if (!Skills::Chance(ParryProbability)) return;
  Information* player = Skills::Player(*this);
  if (!player) return;
  // The smaller value wins, so a parry asks for no more than the hit took: with a cap of 5, a hit
  // of 3 gives 3 and a hit of 12 gives 5.
  player->SetBlood(player->bloodvolume + std::min(float(ParryNum), Damage));
  Skills::Play(player->game_object(), "ParryDamage", 2, {0, 0.5f, 0});
  Skills::Sound(player->game_object(), "Parry");
}

/*
 * Rolls Probability on each LevelUp event and, on success, calls AddInformation on the player and
 * shows an effect.
 */
#include "game/skills/passive/LevelUpBuffSkill.h"

#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

void LevelUpBuffSkill::on_start() {
  EventManager::AddEvent(Events::LevelUp, this, &LevelUpBuffSkill::LevelUpBuff);
}

void LevelUpBuffSkill::on_destroy() {
  EventManager::RemoveEvent(Events::LevelUp, this, &LevelUpBuffSkill::LevelUpBuff);
}

// Levels compound: 0.3 becomes 0.36, then 0.432, while the gains of one success stay the same.
void LevelUpBuffSkill::AndOne() { Probability *= 1.2f; }

void LevelUpBuffSkill::LevelUpBuff() {
  if (!Skills::Chance(Probability)) return;
  Information* player = Skills::Player(*this);
  if (!player) return;
  player->AddInformation();
  Skills::Play(player->game_object(), "LevelUpBuff", 2);
}

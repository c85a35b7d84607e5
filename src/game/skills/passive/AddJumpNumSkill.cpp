/*
 * Adds one to the player's MaxJumpNum on start and on each AndOne, or nothing without a player.
 */
#include "game/skills/passive/AddJumpNumSkill.h"

#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

void AddJumpNumSkill::on_start() {
  if (Information* player = Skills::Player(*this)) player->MaxJumpNum += 1;
}

void AddJumpNumSkill::AndOne() {
  if (Information* player = Skills::Player(*this)) player->MaxJumpNum += 1;
}

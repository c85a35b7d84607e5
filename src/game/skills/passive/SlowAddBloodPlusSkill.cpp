/*
 * Multiplies the player's slowAddBloodSpeed by 2 on start and by 1.5 on each AndOne: 1, 2, 3, 4.5.
 */
#include "game/skills/passive/SlowAddBloodPlusSkill.h"

#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

void SlowAddBloodPlusSkill::on_start() {
  if (Information* player = Skills::Player(*this)) player->slowAddBloodSpeed *= 2;
}

void SlowAddBloodPlusSkill::AndOne() {
  if (Information* player = Skills::Player(*this)) player->slowAddBloodSpeed *= 1.5f;
}

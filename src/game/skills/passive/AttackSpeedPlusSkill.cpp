#include "game/skills/passive/AttackSpeedPlusSkill.h"

#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

// Waking after the spawner wrote the animal's own interval, it shortens that one, not the default.
void AttackSpeedPlusSkill::on_start() { AddAttackSpeed(); }

void AttackSpeedPlusSkill::AndOne() { AddAttackSpeed(); }

void AttackSpeedPlusSkill::AddAttackSpeed() {
  Information* player = Skills::Player(*this);
  if (!player) return;
  player->AttackInterval *= percent;
  Skills::Play(player->game_object(), "AttackSpeedPlus", 5);
}

/*
 * Opens a timed window on the active-skill event, during which an enemy-damaged event that finds
 * the enemy dead may raise the player's level. SkillDo starts the window, on_frame counts it down,
 * and LevelUp acts only while needHuifu is set.
 */
#include "game/skills/active/KillToLevelUpSkill.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

void KillToLevelUpSkill::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &KillToLevelUpSkill::SkillDo);
  EventManager::AddEvent(Events::EnemyDamaged, this, &KillToLevelUpSkill::LevelUp);
}

void KillToLevelUpSkill::on_frame() {
  active_internal::WindowEnds(SlowTime, needHuifu, engine().time().delta);
}

void KillToLevelUpSkill::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &KillToLevelUpSkill::SkillDo);
  EventManager::RemoveEvent(Events::EnemyDamaged, this, &KillToLevelUpSkill::LevelUp);
}

// Raises the chance from 0.15 to 0.25 and leaves the window's length alone; from 1 upwards every
// kill in the window passes.
void KillToLevelUpSkill::AndOne() { Probability += 0.1f; }

void KillToLevelUpSkill::SkillDo() {
  active_internal::StartWindow(SlowTime, needHuifu, SustainTime);
  Skills::Play(game_object(), "KillToLevelUp", SustainTime);
  active_internal::PlaySkillSound(*this, SoundName);
}

void KillToLevelUpSkill::LevelUp(EnemyInformation* enemy) {
  // Outside the window this returns before the chance test, so no random number is drawn.
  if (!needHuifu || !enemy) return;
  // The draw comes before the health test, so each hit in the window uses up one random number,
  // kill or not. Swapping the two would shift the sequence of a seeded run.
  if (!Skills::Chance(Probability) || enemy->bloodvolume > 0) return;
  if (Information* player = Skills::Player(*this)) player->AddLevel();
}

void RegisterKillToLevelUpSkill(engine::Registry& registry) {
  registry.add<KillToLevelUpSkill>("KillToLevelUpSkill")
      .field("SustainTime", &KillToLevelUpSkill::SustainTime)
      .field("SlowTime", &KillToLevelUpSkill::SlowTime)
      .field("Probability", &KillToLevelUpSkill::Probability)
      .field("needHuifu", &KillToLevelUpSkill::needHuifu)
      .field("SoundName", &KillToLevelUpSkill::SoundName)
      .op("SkillDo", &KillToLevelUpSkill::SkillDo)
      .op("AndOne", &KillToLevelUpSkill::AndOne);
}

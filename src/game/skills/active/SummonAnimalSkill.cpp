/*
 * Trades health for a draw at a new tail member when the active-skill event fires. SkillDo goes
 * through price, chance and choice of animal in that order, and stops at the first that fails. The
 * difficulty is raised only after a won draw, while the health is spent either way.
 */
#include "game/skills/active/SummonAnimalSkill.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/TailManager.h"
#include "game/skills/active/active_internal.h"

namespace {
// The price, as a share of full health; the difficulty grows by this factor with the companion.
constexpr float kSummonPrice = 0.8f;
constexpr float kSummonDifficultyFactor = 2;
// Companions are drawn from the animals 1 to 22 of the "Animals" table.
constexpr int kFirstAnimal = 1;
constexpr int kLastAnimal = 22;
}  // namespace

void SummonAnimalSkill::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &SummonAnimalSkill::SkillDo);
}

void SummonAnimalSkill::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &SummonAnimalSkill::SkillDo);
}

void SummonAnimalSkill::AndOne() { percent *= 1.2f; }

void SummonAnimalSkill::SkillDo() {
  Information* player = Skills::Player(*this);
  if (!player) return;
  // With full health 100 the price is 80: from 90 the animal keeps 10, from 60 the payment is
  // refused and no draw is made.
  if (!active_internal::PayBlood(*player, kSummonPrice)) return;
  if (!Skills::Chance(percent)) return;
  // The + 1 keeps animal 22 in the draw, as the upper bound itself is left out.
  int id = engine().random().range(kFirstAnimal, kLastAnimal + 1);
  if (TailManager* tail = game_object().get<TailManager>()) tail->AddTail(id);
  // The factor compounds: two companions make the difficulty four times what it was.
  player->GameDifficulty *= kSummonDifficultyFactor;
  Skills::Play(game_object(), "SummonAnimal", 5);
  active_internal::PlaySkillSound(*this, SoundName);
}

void RegisterSummonAnimalSkill(engine::Registry& registry) {
  registry.add<SummonAnimalSkill>("SummonAnimalSkill")
      .field("percent", &SummonAnimalSkill::percent)
      .field("SoundName", &SummonAnimalSkill::SoundName)
      .op("SkillDo", &SummonAnimalSkill::SkillDo)
      .op("AndOne", &SummonAnimalSkill::AndOne);
}

/*
 * Trades health for a draw at a level when the active-skill event fires. SkillDo takes the price
 * first, then draws against percent, and only a won draw raises the level, scales the difficulty
 * and shows the effect.
 */
#include "game/skills/active/PayBloodToLVUp.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

namespace {
// The price, as a share of full health; the difficulty grows by this factor with the level.
constexpr float kLevelUpPrice = 0.99f;
constexpr float kLevelUpDifficultyFactor = 1.5f;
}  // namespace

void PayBloodToLVUp::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &PayBloodToLVUp::SkillDo);
}

void PayBloodToLVUp::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &PayBloodToLVUp::SkillDo);
}

void PayBloodToLVUp::AndOne() { percent *= 1.2f; }

void PayBloodToLVUp::SkillDo() {
  Information* player = Skills::Player(*this);
  if (!player) return;
  // With full health 100 the price is 99: from 100 the animal keeps 1, from 90 the payment is
  // refused and nothing else happens. A lost draw below gives no refund.
  if (!active_internal::PayBlood(*player, kLevelUpPrice)) return;
  if (!Skills::Chance(percent)) return;
  player->AddLevel();
  player->GameDifficulty *= kLevelUpDifficultyFactor;
  Skills::Play(game_object(), "LevelUp", 5);
  active_internal::PlaySkillSound(*this, SoundName);
}

void RegisterPayBloodToLVUp(engine::Registry& registry) {
  registry.add<PayBloodToLVUp>("PayBloodToLVUp")
      .field("percent", &PayBloodToLVUp::percent)
      .field("SoundName", &PayBloodToLVUp::SoundName)
      .op("SkillDo", &PayBloodToLVUp::SkillDo)
      .op("AndOne", &PayBloodToLVUp::AndOne);
}

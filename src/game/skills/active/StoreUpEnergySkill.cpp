/*
 * Collects damage amounts during a timed window and deals their sum to the enemies around when it
 * closes. SkillDo opens the window and sets IsAddEnergy on the player, the AddEnergy event feeds
 * EnergyDamage, and on_frame calls Burst once the time is used up. Burst then empties the store
 * and clears the player's flag, which leaves both ready for the next window.
 */
#include "game/skills/active/StoreUpEnergySkill.h"

#include <vector>

#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"
#include "game/skills/active/active_internal.h"

namespace {
// The burst reaches the enemies within this many world units of the lead animal.
constexpr float kBurstRadius = 5;
}  // namespace

void StoreUpEnergySkill::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &StoreUpEnergySkill::SkillDo);
  EventManager::AddEvent(Events::AddEnergy, this, &StoreUpEnergySkill::AddEnergy);
}

void StoreUpEnergySkill::on_frame() {
  // WindowEnds clears needHuifu before it returns true, so Burst runs once per window and
  // AddEnergy already ignores amounts that arrive during the burst.
  if (active_internal::WindowEnds(SlowTime, needHuifu, engine().time().delta)) Burst();
}

void StoreUpEnergySkill::on_destroy() {
  EventManager::RemoveEvent(Events::ActiveSkill, this, &StoreUpEnergySkill::SkillDo);
  EventManager::RemoveEvent(Events::AddEnergy, this, &StoreUpEnergySkill::AddEnergy);
}

void StoreUpEnergySkill::AndOne() { AllTime *= 1.2f; }

void StoreUpEnergySkill::SkillDo() {
  Information* player = Skills::Player(*this);
  if (!player) return;
  // Fired again while the window runs, this restarts the time but leaves EnergyDamage alone, so
  // what is stored so far still goes into the one later burst.
  active_internal::StartWindow(SlowTime, needHuifu, AllTime);
  player->IsAddEnergy = true;
  Skills::Play(game_object(), "StoreUpEnergyStart", AllTime);
  active_internal::PlaySkillSound(*this, SoundName);
}

void StoreUpEnergySkill::AddEnergy(float f) {
  // Amounts arriving outside a window are dropped; otherwise they would swell the next burst.
  // Within one, 30 and then 20 make a burst of 50.
  if (needHuifu) EnergyDamage += f;
}

void StoreUpEnergySkill::Burst() {
  engine::Engine& e = engine();
  // One hit per collider in reach, as the colliders stand before the first hit moves anything.
  std::vector<engine::Ref<EnemyInformation>> hit;
  for (engine::Collider* c : engine::Physics::overlap_sphere_colliders(transform().position(), kBurstRadius,
                                                                       e.layers().mask({"Enemy"})))
    if (auto* enemy = c->game_object().get<EnemyInformation>()) hit.push_back(enemy->ref<EnemyInformation>());
  Skills::Play(game_object(), "StoreUpEnergyEnd", 1);
  active_internal::PlaySkillSound(*this, BurstSound);
  DealtBySkill by(SkillType::StoreUpEnergySkill);
  // The store is not split: each entry is dealt the full sum. References are resolved only now
  // because an earlier hit in the loop may have removed a later enemy, which then reads as null
  // and is passed over.
  for (auto& r : hit)
    if (EnemyInformation* enemy = r.get()) enemy->AddDamage(EnergyDamage);
  // Cleared only after the loop, which reads it for every hit.
  EnergyDamage = 0;
  if (Information* player = Skills::Player(*this)) player->IsAddEnergy = false;
}

void RegisterStoreUpEnergySkill(engine::Registry& registry) {
  registry.add<StoreUpEnergySkill>("StoreUpEnergySkill")
      .field("EnergyDamage", &StoreUpEnergySkill::EnergyDamage)
      .field("AllTime", &StoreUpEnergySkill::AllTime)
      .field("SlowTime", &StoreUpEnergySkill::SlowTime)
      .field("needHuifu", &StoreUpEnergySkill::needHuifu)
      .field("SoundName", &StoreUpEnergySkill::SoundName)
      .field("BurstSound", &StoreUpEnergySkill::BurstSound)
      .op("SkillDo", &StoreUpEnergySkill::SkillDo)
      .op("AndOne", &StoreUpEnergySkill::AndOne);
}

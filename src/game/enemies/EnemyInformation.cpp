#include "game/enemies/EnemyInformation.h"

#include <algorithm>
#include <cmath>

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/enemies/AIMove.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/enemies_internal.h"
#include "game/player/Information.h"

namespace {
// Stuns of an ordinary hit, a secondary hit and death, in seconds before the size divides them.
constexpr float kHitStun = 1.5f;
constexpr float kExtraHitStun = 1;
constexpr float kDeathStun = 5;
// A dead enemy lies this long before its object goes.
constexpr float kRemoveAfterDeath = 4;
// Beyond this height either way a creature has fallen out of the level (as the lead animal has).
constexpr float kOutOfLevel = 20;
}  // namespace

using enemies_internal::LeadInformation;
using enemies_internal::LeadObject;

void EnemyInformation::on_create() {
  bloodvolume = MaxBlood;
  EventManager::AddEvent(Events::DamageToAllEnemy, this, &EnemyInformation::AddDamageByActiveSkill);
}

void EnemyInformation::on_start() {
  if (auto* a = game_object().get_in_parent<engine::Animator>()) animator = a->ref<engine::Animator>();
}

engine::Animator* EnemyInformation::Animation() {
  if (!animator)
    if (auto* a = game_object().get_in_parent<engine::Animator>()) animator = a->ref<engine::Animator>();
  return animator.get();
}

AIMove* EnemyInformation::Move() {
  // A hit in the frame the creature came in lands before its path follower has started and
  // introduced itself: it turns on the lead animal all the same.
  if (!aimove)
    if (auto* m = game_object().get<AIMove>()) aimove = m->ref<AIMove>();
  return aimove.get();
}

void EnemyInformation::on_frame() {
  // A creature that fell into a pit leaves the level, and with it the registry's count, instead of
  // falling on for ever and holding a place under the cap. Nobody killed it: no experience.
  if (std::fabs(transform().position().y) > kOutOfLevel) {
    engine().destroy(game_object());
    return;
  }
  if (bloodvolume <= 0) {
    Dead();
    return;
  }
  if (!CanDoAnyThing) {
    float dt = engine().time().delta;
    NeedTimeToDo -= dt;
    if (NeedTimeToDo <= 0) CanDoAnyThing = true;
    if (NeedTimeToSlowRun > 0) {
      NeedTimeToSlowRun -= dt;
      if (NeedTimeToSlowRun <= 0) {
        if (AIMove* move = aimove.get()) move->Speed = MaxSpeed;
        if (engine::Animator* a = Animation()) a->speed = BeforeAniSpeed;
      }
    }
    return;
  }
  if (AIMove* move = aimove.get())
    if (move->LastAniName != "Attack") move->AICt = true;
}

void EnemyInformation::on_destroy() {
  if (EnemyManager::instance) EnemyManager::instance->RemoveEnemy(game_object().instance_id());
  EventManager::RemoveEvent(Events::DamageToAllEnemy, this, &EnemyInformation::AddDamageByActiveSkill);
  if (MainManager::instance) MainManager::instance->RemoveParticle(game_object().ref());
}

void EnemyInformation::AddDamage(float Damage) { Hit(Damage, true, kHitStun); }

void EnemyInformation::ExtraDamage(float Damage) { Hit(Damage, false, kExtraHitStun); }

void EnemyInformation::Hit(float Damage, bool announce, float stun) {
  if (bloodvolume <= 0) return;
  DamageSources& sources = DamageSources::Of(engine());
  if (sources.on_hit) sources.on_hit(sources.dealer, std::clamp(Damage, 0.0f, bloodvolume), *this);
  bloodvolume -= Damage;
  if (Information* lead = LeadInformation()) lead->AllDamage += Damage;
  if (announce) EventManager::DispatchEvent(Events::EnemyDamaged, this);
  if (engine::Animator* a = Animation()) a->Play("Hit", 0);
  if (AIMove* move = Move())
    if (engine::GameObject* player = LeadObject()) move->SetTareget(player->ref());
  SetNotDoAnyThing(stun);
  if (IsBoss) EventManager::DispatchEvent(Events::BossBloodChange, bloodvolume / MaxBlood);
}

void EnemyInformation::RefreshBlood(float max) {
  MaxBlood = max;
  bloodvolume = max;
}

void EnemyInformation::SetNotDoAnyThing(float f) {
  CanDoAnyThing = false;
  NeedTimeToDo = std::max(NeedTimeToDo, f / transform().local_scale().x);
}

void EnemyInformation::SlowDown(float percent, float duration) {
  NeedTimeToSlowRun = duration;
  if (AIMove* move = aimove.get()) move->Speed = MaxSpeed * percent;
  engine::Animator* a = Animation();
  BeforeAniSpeed = a ? a->speed : 1;
  if (a) a->speed = percent;
}

void EnemyInformation::Dead() {
  if (IsDead) return;
  if (IsBoss && UIManager::instance) UIManager::instance->Open("AwardViewUI");
  if (engine::Animator* a = Animation()) a->Play("Die");
  SetNotDoAnyThing(kDeathStun);
  engine().destroy(game_object(), kRemoveAfterDeath);
  if (Information* lead = LeadInformation()) {
    lead->AddExp(ExpToPlayer);
    lead->KillEnemyNum += 1;
  }
  IsDead = true;
}

void RegisterEnemyInformation(engine::Registry& registry) {
  registry.add<EnemyInformation>("EnemyInformation")
      .field("bloodvolume", &EnemyInformation::bloodvolume)
      .field("NeedTimeToDo", &EnemyInformation::NeedTimeToDo)
      .field("NeedTimeToSlowRun", &EnemyInformation::NeedTimeToSlowRun)
      .field("BeforeAniSpeed", &EnemyInformation::BeforeAniSpeed)
      .field("CanDoAnyThing", &EnemyInformation::CanDoAnyThing)
      .field("IsBoss", &EnemyInformation::IsBoss)
      .field("ExpToPlayer", &EnemyInformation::ExpToPlayer)
      .field("MaxBlood", &EnemyInformation::MaxBlood)
      .field("MaxSpeed", &EnemyInformation::MaxSpeed)
      .field("IsDead", &EnemyInformation::IsDead)
      .op("AddDamage", &EnemyInformation::AddDamage)
      .op("ExtraDamage", &EnemyInformation::ExtraDamage)
      .op("AddDamageByActiveSkill", &EnemyInformation::AddDamageByActiveSkill)
      .op("RefreshBlood", &EnemyInformation::RefreshBlood)
      .op("SetNotDoAnyThing", &EnemyInformation::SetNotDoAnyThing)
      .op("SlowDown", &EnemyInformation::SlowDown)
      .op("Dead", &EnemyInformation::Dead)
      .op("CanDo", &EnemyInformation::CanDo)
      .op("GetBlood", &EnemyInformation::GetBlood);
}

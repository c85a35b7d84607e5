/*
 * Spawns props from table records, keeps them in a map by instance id and applies their effects on
 * a repeating timer. MadeProp instantiates a template and passes its trigger to AddProp;
 * PropOperant then counts each Duration down and calls MainOperant on every tick or on the last
 * one. MainOperant takes its targets from the trigger's own search, picks the effect by PropID and
 * leaves the sound and the particles. Entries whose object has gone are erased on a later tick, or
 * all together when a scene loads.
 */
#include "game/world/PropManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/particle_effect.h"
#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameLookups.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/skills/active/LayDownBigLandmineSkill.h"
#include "game/world/PropTrigger.h"
#include "game/world/SoundManager.h"

namespace {
constexpr float kTick = 1;  // seconds of game time between two runs over the props
const char* const kSceneLoaded = "PropManager.ClearProps";

// What each record of the "Prop" table does (its PropID).
enum PropEffect { kBloodBag = 1, kDamageArea = 2, kLandMine = 3, kExpBag = 4, kBigLandMine = 5 };
constexpr float kBloodBagHeal = 10;    // health a bag gives
constexpr int kExpPerDifficulty = 10;  // experience a bag gives per whole step of difficulty

// The enemy statistics on each found collider's own object.
std::vector<engine::Ref<EnemyInformation>> EnemiesOf(const std::vector<engine::Collider*>& colliders) {
  std::vector<engine::Ref<EnemyInformation>> enemies;
  for (engine::Collider* c : colliders)
    if (auto* enemy = c->game_object().get<EnemyInformation>())
      enemies.push_back(enemy->ref<EnemyInformation>());
  return enemies;
}

// Hits every creature in reach, counted as the hits of the skill that left the prop.
void HitAll(const std::vector<engine::Collider*>& colliders, float damage, SkillType from) {
  // Lives until the function returns, so every hit in the loop below falls within its scope.
  DealtBySkill by(from);
  // Each reference is resolved just before its hit: an enemy gone by its turn gives null and is
  // passed over.
  for (auto& r : EnemiesOf(colliders))
    if (EnemyInformation* enemy = r.get()) enemy->ExtraDamage(damage);
}

// The blast multiple of the big landmine: the lead animal's landmine skill as it is now (once, when
// a mine was laid some other way than by the skill).
int BigLandmineMultiple(Information* player) {
  // LandomDamagePercent is used as a whole factor, not divided by 100: an AttackDamage of 12 with
  // a value of 3 deals 36 to each enemy.
  if (player)
    if (auto* skill = player->game_object().get<LayDownBigLandmineSkill>()) return skill->LandomDamagePercent;
  return 1;
}
}  // namespace

void PropManager::on_create() {
  TestSingleton();
  if (!IsInstance()) return;
  // Both callback arguments are ignored: a scene load of whatever mode empties the map.
  engine().add_scene_loaded(this, kSceneLoaded,
                            [this](const engine::Scene&, engine::LoadSceneMode) { PropDic.clear(); });
}

void PropManager::on_start() {
  if (IsInstance())
    every(
        kTick, [this] { PropOperant(); }, kTick);
}

void PropManager::on_destroy() {
  // Only the registered instance added the hook, so only it takes the hook away. The callback
  // captures this and must not outlive the manager.
  if (IsInstance()) engine().remove_scene_loaded(this, kSceneLoaded);
  ManagerBase<PropManager>::on_destroy();
}

void PropManager::MadeProp(int Id, engine::Vec3 position, engine::Quat rotation) {
  std::string path = "Prefab/Prop/" + ConfigManager::GetConfigById("Prop", Id).GetString("prop");
  const engine::Json* tmpl = engine::Resources::json(path);
  if (!tmpl)
    throw engine::ContentError("prop \"" + path + "\" (table \"Prop\", record " + std::to_string(Id) +
                               ") not found");
  engine::GameObject& prop = engine().instantiate(*tmpl, path, position, rotation);
  PropTrigger* trigger = prop.get<PropTrigger>();
  if (!trigger) {
    // The object is already in the scene but not yet registered, so no tick would ever remove it;
    // it has to go before the throw.
    engine().destroy(prop);
    throw engine::ContentError("prop \"" + path + "\" has no PropTrigger");
  }
  AddProp(trigger);
}

void PropManager::AddProp(PropTrigger* propTrigger) {
  // Keyed by instance id, so adding the same trigger again overwrites its entry and does not tick
  // it twice.
  if (propTrigger) PropDic[propTrigger->instance_id()] = propTrigger->ref<PropTrigger>();
}

// With nothing in reach or no lead Information, the cases return early: no sound, no mark, and the
// prop is not destroyed here. An instant prop is then removed by PropOperant as its ticks run out,
// while a lasting one tries again on the next tick.
void PropManager::MainOperant(PropTrigger* propTrigger) {
  if (!propTrigger) return;
  std::vector<engine::Collider*> targets = propTrigger->GetColliders();
  Information* player = Game::LeadInformation();
  bool removes = true;  // the effect uses the prop up
  switch (propTrigger->PropID) {
    case kBloodBag:
      if (targets.empty() || !player) return;
      player->SetBlood(player->bloodvolume + kBloodBagHeal);
      break;
    case kDamageArea:
      if (targets.empty() || !player) return;
      HitAll(targets, player->AttackDamage, SkillType::DropContionueDamageSkill);
      // The area survives its own hit and strikes again on later ticks until Duration reaches 0.
      removes = false;
      break;
    case kLandMine:
      if (targets.empty() || !player) return;
      HitAll(targets, player->AttackDamage, SkillType::DropLandMineSkill);
      break;
    case kExpBag:
      if (targets.empty() || !player) return;
      // The difficulty is cut to a whole number before multiplying: 2.7 gives 20 experience, 0.9
      // gives none.
      player->AddExp(int(player->GameDifficulty) * kExpPerDifficulty);
      break;
    case kBigLandMine:
      if (targets.empty() || !player) return;
      HitAll(targets, player->AttackDamage * float(BigLandmineMultiple(player)), SkillType::LayDownBigLandmineSkill);
      break;
    default:
      return;
  }
  // From here on player is not null, because every case that breaks out of the switch has checked
  // it. A new case must do the same, since the sound below uses player unchecked.
  engine::GameObject& prop = propTrigger->game_object();
  if (!propTrigger->SoundName.empty() && SoundManager::instance)
    SoundManager::instance->PlayAudioEffect(player->game_object().ref(), propTrigger->SoundName);
  if (!propTrigger->EffectName.empty()) {
    // The mark of the prop's action stays behind when the prop goes.
    engine::GameObject& mark = engine().instantiate_resource("Prefab/Effect/" + propTrigger->EffectName);
    mark.transform().set_position(prop.transform().position());
    if (auto* effect = mark.get_in_children<engine::ParticleEffect>(true)) {
      effect->play();
      // The mark stays for the effect's duration plus the longest particle lifetime, so that
      // particles emitted at the very end can finish: a duration of 2 with emitters of 0.5 and 1.5
      // removes it after 3.5 seconds.
      float lasts = 0;
      for (const auto& emitter : effect->emitters) lasts = std::max(lasts, emitter.lifetime.max);
      engine().destroy(mark, effect->duration + lasts);
    } else {
      // Without a particle effect there is no length to wait for, so the mark goes at once.
      engine().destroy(mark);
    }
  }
  if (removes) engine().destroy(prop);
}

void PropManager::PropOperant() {
  // Ids are collected here and erased after the loop, because erasing the current entry would
  // invalidate the iterator the loop stands on.
  std::vector<int> gone;
  for (auto& [id, ref] : PropDic) {
    PropTrigger* prop = ref.get();
    if (!prop || prop->game_object().destroyed()) {
      gone.push_back(id);
      continue;
    }
    // A Duration of 3 reaches 0 on the third tick, so a lasting prop acts up to three times and an
    // instant one once. A count that starts at 0 or below steps past the test for 0 and never
    // expires.
    prop->Duration -= 1;
    if (prop->OperantType == 生效类型::持续 || prop->Duration == 0) MainOperant(prop);
    if (prop->Duration == 0) engine().destroy(prop->game_object());
  }
  for (int id : gone) PropDic.erase(id);
}

void RegisterPropManager(engine::Registry& registry) {
  registry.add<PropManager>("PropManager")
      .singleton(&PropManager::instance)
      .property("PropDic",
                [](const PropManager& m) {
                  engine::Json props = engine::Json::object();
                  for (auto& [id, ref] : m.PropDic) {
                    PropTrigger* p = ref.get();
                    if (!p) {
                      // An entry whose reference no longer resolves shows as null until the next
                      // tick erases it.
                      props[std::to_string(id)] = nullptr;
                      continue;
                    }
                    engine::Vec3 at = p->transform().position();
                    props[std::to_string(id)] = {
                        {"PropID", p->PropID}, {"Duration", p->Duration}, {"position", {at.x, at.y, at.z}}};
                  }
                  return props;
                })
      .op("MadeProp", &PropManager::MadePropAt)
      .op("PropOperant", &PropManager::PropOperant);
}

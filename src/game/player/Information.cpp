/*
 * Keeps the lead animal's run statistics and drives what follows from them. Damage, healing and
 * regeneration all go through SetBlood, which clamps health, restarts the regeneration wait,
 * announces the change and starts the death sequence at 0 or below. That sequence slows time
 * through repeating timers and then opens the death view. Experience feeds levels that raise the
 * statistics, and skills are created by class name and kept by kind.
 */
#include "game/player/Information.h"

#include <algorithm>

#include "engine/camera_shake.h"
#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameLookups.h"
#include "game/core/UIManager.h"
#include "game/player/InputManager.h"
#include "game/skills/SkillBase.h"
#include "game/world/EffectManager.h"
#include "game/world/SoundManager.h"

namespace {
// Regeneration ticks once a second, the first half a second after the lead animal appears.
constexpr float kRegenFirstTick = 0.5f;
constexpr float kRegenInterval = 1.0f;
// The game grows harder once a minute of game time.
constexpr float kDifficultyInterval = 60.0f;
// The death slow-down lowers the time scale by a tenth every tenth of a second of game time.
constexpr float kDeathTick = 0.1f;
constexpr float kDeathTimeScaleStep = 0.1f;
// A revive protects the lead animal for this long.
constexpr float kReviveImmunitySeconds = 2.0f;
// Growth of the statistics per level: a tenth, capped per level, and a floor on the attack interval.
constexpr float kGrowth = 0.1f;
constexpr float kGrowthCap = 20.0f;
// Each level shortens the interval by a twentieth, down to the floor below.
constexpr float kIntervalFactor = 0.95f;
constexpr float kMinAttackInterval = 0.1f;
}  // namespace

// The direct AddDifficulty call counts the first minute at once, so a run with the default values
// starts at difficulty 2 and survival time 1.
void Information::on_create() {
  SetBlood(MaxBlood);
  every(kRegenInterval, [this] { SlowAddBlood(); }, kRegenFirstTick);
  AddDifficulty();
  every(kDifficultyInterval, [this] { AddDifficulty(); });
}

// Only a real loss restarts the wait before regeneration; healing leaves it alone. Health above
// MaxBlood is cut to it, while a value below 0 is stored as it is.
void Information::SetBlood(float bloodNow) {
  if (bloodNow <= 0) GameOver();
  if (bloodNow > MaxBlood) {
    bloodvolume = MaxBlood;
  } else {
    if (bloodNow < bloodvolume) RemainingTimeToAddBlood = AddBloodTime;
    bloodvolume = bloodNow;
  }
  EventManager::DispatchEvent(Events::BloodChange);
}

// Immunity is tested first, then energy storage, which receives the damage before the discount.
// Otherwise a hit of 10 at a discount of 0.8 takes 8 health and adds 8 to AcceptDamage.
void Information::AddDamage(float Damage) {
  if (DamageImmunity) return;
  if (IsAddEnergy) {
    EventManager::DispatchEvent(Events::AddEnergy, Damage);
    return;
  }
  Damage *= DamageDiscount;
  AcceptDamage += Damage;
  SetBlood(bloodvolume - Damage);
  EventManager::DispatchEvent(Events::PlayerDamaged, Damage);
  // A deadly hit ends here, without the camera shake and the hit sound.
  if (bloodvolume <= 0) return;
  engine::CameraShake::shake_main(1, 2, 0.1f, 2);
  if (SoundManager::instance) SoundManager::instance->PlayAudioEffect(game_object().ref(), "Attack2");
}

// The wait counts ticks, not seconds of its own: with AddBloodTime 5, five ticks count down after
// a hit and the sixth heals. SetBlood cuts any excess, so 18 + 5 gives 20 of 20.
void Information::SlowAddBlood() {
  if (RemainingTimeToAddBlood > 0) {
    RemainingTimeToAddBlood -= 1;
  } else if (bloodvolume < MaxBlood) {
    SetBlood(bloodvolume + slowAddBloodSpeed);
  } else {
    SetBlood(MaxBlood);
  }
}

void Information::AddDifficulty() {
  GameDifficulty += 1;
  SurvivalTime += 1;
}

// One gain can pass several levels. At level 1, 400 experience pays 154 and leaves 246, which pays
// 242 at level 2 and leaves 4 at level 3. Exactly 154 does not pass yet.
void Information::AddExp(int exp) {
  Exp += exp;
  while (Exp > ExpToPass(LV)) {
    // The cost must be taken before AddLevel raises LV, or the next level's price would be paid.
    Exp -= ExpToPass(LV);
    AddLevel();
  }
  EventManager::DispatchEvent(Events::ExpChange);
}

void Information::AddLevel() {
  AddInformation();
  LV += 1;
  EventManager::DispatchEvent(Events::LevelUp);
  Game::PlayEffect(game_object().ref(), "LevelUp", 2);
}

// From the defaults one level gives MaxBlood 22, AttackDamage 11 and an interval of 1.425. The cap
// of 20 takes hold above 200. Current health is not raised along with MaxBlood.
void Information::AddInformation() {
  MaxBlood += std::min(MaxBlood * kGrowth, kGrowthCap);
  AttackDamage += std::min(AttackDamage * kGrowth, kGrowthCap);
  AttackInterval = std::max(AttackInterval * kIntervalFactor, kMinAttackInterval);
}

void Information::GameOver() {
  // Each call adds its own timer, which is why the ids are kept in a list and cancelled together.
  deathTimers.push_back(every(kDeathTick, [this] { OpenDeathView(); }, 0));
  if (EffectManager::instance) EffectManager::instance->NeedEffect = true;
  // Clearing the held flags stops running and firing during the slow-down.
  if (InputManager::instance) {
    InputManager::instance->RightDown = false;
    InputManager::instance->LeftDown = false;
    InputManager::instance->FireDown = false;
  }
}

void Information::OpenDeathView() {
  float& scale = engine().time().time_scale;
  // From a scale of 1, repeated ticks lower it to about a tenth before the view opens. The view
  // must open before the scale becomes 0, since the ticks follow game time.
  if (scale > kDeathTimeScaleStep) {
    scale -= kDeathTimeScaleStep;
    return;
  }
  if (UIManager::instance) {
    UIManager::instance->Open("DeathViewUI");
    UIManager::instance->SetVisiable("MainViewUI", false);
    UIManager::instance->SetVisiable("InformationViewUI", false);
  }
  scale = 0;
  for (int id : deathTimers) cancel(id);
  deathTimers.clear();
}

// Only gives the protection; health and the time scale are not touched here.
void Information::Resurgence() {
  DamageImmunity = true;
  after(kReviveImmunitySeconds, [this] { RE(); });
}

void Information::RE() { DamageImmunity = false; }

void Information::AddSkill(SkillType skillType) {
  // A kind recorded without a component also counts as present, so picking it again goes to
  // UpGradeSkill, which then does nothing.
  if (SkillDic.count(skillType)) {
    UpGradeSkill(skillType);
    return;
  }
  engine::Ref<SkillBase> skill;
  // Skills are components registered by their class name; a kind whose class is not built yet
  // is recorded without one, as the claw is.
  const char* name = SkillClassName(skillType);
  const engine::TypeInfo* type = name ? engine().registry().find(name) : nullptr;
  if (type && type->make) {
    std::unique_ptr<engine::Component> made = type->make();
    auto* raw = dynamic_cast<SkillBase*>(made.get());
    // Checked before attaching, so a component of the wrong type never joins the object.
    if (!raw) throw engine::ContentError(std::string("component type \"") + name + "\" is not a skill");
    game_object().attach(std::move(made));
    // The raw pointer stays valid after the move, because the object now owns the same component.
    skill = raw->ref<SkillBase>();
  }
  SkillDic[skillType] = skill;
}

void Information::UpGradeSkill(SkillType skillType) {
  auto it = SkillDic.find(skillType);
  if (it == SkillDic.end()) return;
  if (SkillBase* s = it->second.get()) s->AndOne();
}

// Keys are the kinds' numbers as text, and values come from the fields each skill registered. An
// unregistered type still shows its name, without parameters.
engine::Json Information::SkillDicJson() const {
  engine::Json out = engine::Json::object();
  for (auto& [kind, ref] : SkillDic) {
    engine::Json& entry = out[std::to_string(int(kind))];
    SkillBase* skill = ref.get();
    if (!skill) {
      entry = nullptr;
      continue;
    }
    const engine::TypeInfo* type = engine().registry().find(*skill);
    entry = engine::Json::object();
    entry["type"] = type ? type->name : skill->type_name();
    if (type)
      for (auto& f : type->fields) entry[f.name] = f.get(*skill);
  }
  return out;
}

void RegisterInformation(engine::Registry& registry) {
  registry.add<Information>("Information")
      .field("bloodvolume", &Information::bloodvolume)
      .field("MaxBlood", &Information::MaxBlood)
      .field("AttackDamage", &Information::AttackDamage)
      .field("MaxJumpNum", &Information::MaxJumpNum)
      .field("slowAddBloodSpeed", &Information::slowAddBloodSpeed)
      .field("AddBloodTime", &Information::AddBloodTime)
      .field("RemainingTimeToAddBlood", &Information::RemainingTimeToAddBlood)
      .field("AttackInterval", &Information::AttackInterval)
      .field("主动技能CD", &Information::主动技能CD)
      .field("冲刺CD", &Information::冲刺CD)
      .field("DamageImmunity", &Information::DamageImmunity)
      .property("SkillDic", [](const Information& i) { return i.SkillDicJson(); })
      .field("DamageDiscount", &Information::DamageDiscount)
      .field("GameDifficulty", &Information::GameDifficulty)
      .field("IsAddEnergy", &Information::IsAddEnergy)
      .field("LV", &Information::LV)
      .field("Exp", &Information::Exp)
      .field("DiamondFuHuoNum", &Information::DiamondFuHuoNum)
      .field("AllDamage", &Information::AllDamage)
      .field("KillEnemyNum", &Information::KillEnemyNum)
      .field("AcceptDamage", &Information::AcceptDamage)
      .field("SurvivalTime", &Information::SurvivalTime)
      .property("DeathTimers", [](const Information& i) { return i.DeathTimers(); })
      .op("SetBlood", &Information::SetBlood)
      .op("AddDamage", &Information::AddDamage)
      .op("AddExp", &Information::AddExp)
      .op("AddLevel", &Information::AddLevel)
      .op("AddInformation", &Information::AddInformation)
      .op("FullBlood", &Information::FullBlood)
      .op("Resurgence", &Information::Resurgence)
      .op("AddSkill", &Information::AddSkill)
      .op("UpGradeSkill", &Information::UpGradeSkill);
}

// The on-hit passive skills: each reacts to every ordinary hit on an enemy. Their parameters are
// fields, so content and the console can read and set them.
#include "engine/registry.h"
#include "game/skills/onhit/BeheadedSkill.h"
#include "game/skills/onhit/BossKillerSkill.h"
#include "game/skills/onhit/DOTDamageSkill.h"
#include "game/skills/onhit/DizzinessSkill.h"
#include "game/skills/onhit/DoubleDamageSkill.h"
#include "game/skills/onhit/DropBloodBagSkill.h"
#include "game/skills/onhit/DropContionueDamageSkill.h"
#include "game/skills/onhit/DropLandMineSkill.h"
#include "game/skills/onhit/DropToAddExpSkill.h"
#include "game/skills/onhit/GiantKillerSkill.h"
#include "game/skills/onhit/HematophagiaSkill.h"
#include "game/skills/onhit/KillToAddBloodSkill.h"
#include "game/skills/onhit/LowBloodHighDamageSkill.h"
#include "game/skills/onhit/MaxBloodAddSkill.h"
#include "game/skills/onhit/SlowSkill.h"
#include "game/skills/onhit/TrackBulletSKill.h"

// Adds the sixteen on-hit skill types, each under its class name written out as a string. The
// strings don't follow the C++ names by themselves: after renaming a class or a field, whatever
// looks it up by name still needs the old string. A new skill needs its own add call here besides
// its include above.
void RegisterOnHitSkillTypes(engine::Registry& registry) {
  // The capital K is part of the registered name, while the SkillType value passed with the shots
  // is spelled TrackBulletSkill, so one can't be pasted for the other.
  registry.add<TrackBulletSKill>("TrackBulletSKill")
      .field("Probability", &TrackBulletSKill::Probability)
      .field("TrackBulle", &TrackBulletSKill::TrackBulle);
  // SlowRun reads both fields afresh on each hit, so a value changed during play counts from the
  // next hit.
  registry.add<SlowSkill>("SlowSkill")
      .field("percent", &SlowSkill::percent)
      .field("SlowTime", &SlowSkill::SlowTime);
  registry.add<MaxBloodAddSkill>("MaxBloodAddSkill").field("AddBloodValue", &MaxBloodAddSkill::AddBloodValue);
  registry.add<LowBloodHighDamageSkill>("LowBloodHighDamageSkill")
      .field("BloodLow", &LowBloodHighDamageSkill::BloodLow)
      .field("percent", &LowBloodHighDamageSkill::percent);
  registry.add<KillToAddBloodSkill>("KillToAddBloodSkill")
      .field("AddBloodNum", &KillToAddBloodSkill::AddBloodNum);
  registry.add<HematophagiaSkill>("HematophagiaSkill").field("percent", &HematophagiaSkill::percent);
  // EnemyMaxBlood is a factor on the player's full health, not an amount of health.
  registry.add<GiantKillerSkill>("GiantKillerSkill")
      .field("EnemyMaxBlood", &GiantKillerSkill::EnemyMaxBlood)
      .field("percent", &GiantKillerSkill::percent);
  registry.add<DropToAddExpSkill>("DropToAddExpSkill")
      .field("DropProbability", &DropToAddExpSkill::DropProbability);
  registry.add<DropLandMineSkill>("DropLandMineSkill")
      .field("DropProbability", &DropLandMineSkill::DropProbability);
  registry.add<DropContionueDamageSkill>("DropContionueDamageSkill")
      .field("DropProbability", &DropContionueDamageSkill::DropProbability);
  registry.add<DropBloodBagSkill>("DropBloodBagSkill")
      .field("DropProbability", &DropBloodBagSkill::DropProbability);
  registry.add<DoubleDamageSkill>("DoubleDamageSkill").field("percent", &DoubleDamageSkill::percent);
  registry.add<DizzinessSkill>("DizzinessSkill")
      .field("percent", &DizzinessSkill::percent)
      .field("DizzinessTime", &DizzinessSkill::DizzinessTime);
  registry.add<BossKillerSkill>("BossKillerSkill").field("DamageTimes", &BossKillerSkill::DamageTimes);
  registry.add<BeheadedSkill>("BeheadedSkill").field("BloodProbability", &BeheadedSkill::BloodProbability);
  // Besides its two plain fields this type shows EnemyDic through a getter, which builds a new
  // JSON object on each read, so changing the result leaves the skill's own map alone. The op
  // makes DOTDamage callable by name.
  registry.add<DOTDamageSkill>("DOTDamageSkill")
      .field("Probability", &DOTDamageSkill::Probability)
      .field("DotTime", &DOTDamageSkill::DotTime)
      .property("EnemyDic",
                [](const DOTDamageSkill& s) {
                  // Burn left by enemy id.
                  engine::Json burns = engine::Json::object();
                  // JSON keys must be strings, so the number is turned into text: id 7 with a
                  // ResidueTime of 2 appears as "7" with the value 2. The rest of the entry isn't
                  // shown.
                  for (auto& [id, dot] : s.EnemyDic) burns[std::to_string(id)] = dot.ResidueTime;
                  return burns;
                })
      .op("DOTDamage", &DOTDamageSkill::DOTDamage);
}

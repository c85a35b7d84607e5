// The other passive skills: level-up and damage-taken reactions, statistic boosts and the claw.
// Their parameters are fields, so content and the console can read and set them.
#include "engine/registry.h"
#include "game/skills/passive/AddJumpNumSkill.h"
#include "game/skills/passive/AttackSpeedPlusSkill.h"
#include "game/skills/passive/FalculaSkill.h"
#include "game/skills/passive/LevelUpBuffSkill.h"
#include "game/skills/passive/LevelUpToDamageSkill.h"
#include "game/skills/passive/ParryDamageSkill.h"
#include "game/skills/passive/SlowAddBloodPlusSkill.h"

// Names are given as strings here too, and must stay in step with whatever looks them up.
void RegisterPassiveSkillTypes(engine::Registry& registry) {
  // No fields to set: the factors 2 and 1.5 are written into the methods.
  registry.add<SlowAddBloodPlusSkill>("SlowAddBloodPlusSkill");
  registry.add<ParryDamageSkill>("ParryDamageSkill")
      .field("ParryProbability", &ParryDamageSkill::ParryProbability)
      .field("ParryNum", &ParryDamageSkill::ParryNum);
  registry.add<LevelUpToDamageSkill>("LevelUpToDamageSkill")
      .field("TrackNum", &LevelUpToDamageSkill::TrackNum)
      .field("TrackBulle", &LevelUpToDamageSkill::TrackBulle);
  registry.add<LevelUpBuffSkill>("LevelUpBuffSkill").field("Probability", &LevelUpBuffSkill::Probability);
  // The op runs the same step as on_start and AndOne, so each call shortens the interval again: 1
  // becomes 0.9, then 0.81.
  registry.add<AttackSpeedPlusSkill>("AttackSpeedPlusSkill")
      .field("percent", &AttackSpeedPlusSkill::percent)
      .op("AddAttackSpeed", &AttackSpeedPlusSkill::AddAttackSpeed);
  registry.add<AddJumpNumSkill>("AddJumpNumSkill");
  // NeedTime divides in SetTarget, so its range starts at 0.01 and not at 0. MaxLength may be 0:
  // the aimed point then falls on the animal itself, Del is zero and the pull ends at once.
  // Showing is worked out from the aiming state and IsArrived, so it has a getter and no field.
  registry.add<FalculaSkill>("FalculaSkill")
      .field("NeedTime", &FalculaSkill::NeedTime, 0.01, 60)
      .field("MaxLength", &FalculaSkill::MaxLength, 0, 1000)
      .field("IsArrived", &FalculaSkill::IsArrived)
      .field("Line", &FalculaSkill::Line)
      .field("Point0", &FalculaSkill::Point0)
      .field("Point1", &FalculaSkill::Point1)
      .field("Del", &FalculaSkill::Del)
      .field("LineWidth", &FalculaSkill::LineWidth, 0, 10)
      .property("Showing", [](const FalculaSkill& f) { return f.Showing(); })
      .op("SetTarget", &FalculaSkill::SetTarget)
      .op("StopPull", &FalculaSkill::StopPull)
      .op("AndOne", &FalculaSkill::AndOne);
}

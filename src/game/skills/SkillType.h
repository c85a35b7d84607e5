// The 38 kinds of skill, numbered as the "Animals" table writes them: 0 the claw, 1 to 22 passive,
// 23 to 37 active.
#pragma once

#include <cstdint>

enum class SkillType : int32_t {
  Falcula = 0,
  TrackBulletSkill = 1,
  SlowSkill = 2,
  SlowAddBloodPlusSkill = 3,
  ParryDamageSkill = 4,
  MaxBloodAddSkill = 5,
  LowBloodHighDamageSkill = 6,
  LevelUpToDamageSkill = 7,
  LevelUpBuffSkill = 8,
  KillToAddBloodSkill = 9,
  HematophagiaSkill = 10,
  GiantKillerSkill = 11,
  DropToAddExpSkill = 12,
  DropLandMineSkill = 13,
  DropContionueDamageSkill = 14,
  DropBloodBagSkill = 15,
  DoubleDamageSkill = 16,
  DOTDamageSkill = 17,
  DizzinessSkill = 18,
  BossKillerSkill = 19,
  BeheadedSkill = 20,
  AttackSpeedPlusSkill = 21,
  AddJumpNumSkill = 22,
  ActiveDoubleDamegaSkill = 23,
  BloodToDamageSkill = 24,
  DamageDiscountSkill = 25,
  DamageImmunitySkill = 26,
  DamageToAllEnemy = 27,
  DamageToBloodSkill = 28,
  ImmediateAddBloodSkill = 29,
  KillToLevelUpSkill = 30,
  LayDownBigLandmineSkill = 31,
  PayBloodToLVUp = 32,
  PercentBloodDamageSkill = 33,
  StoreUpEnergySkill = 34,
  StrafeSkill = 35,
  SummonAnimalSkill = 36,
  SummonBulletSkill = 37,
};

// The component type that carries a kind, as registered by name (the kind's own name, but for the
// homing bullet's class); nullptr for the claw and for values outside the enumeration.
inline const char* SkillClassName(SkillType type) {
  static const char* const kNames[] = {
      nullptr,                   "TrackBulletSKill",         "SlowSkill",
      "SlowAddBloodPlusSkill",   "ParryDamageSkill",         "MaxBloodAddSkill",
      "LowBloodHighDamageSkill", "LevelUpToDamageSkill",     "LevelUpBuffSkill",
      "KillToAddBloodSkill",     "HematophagiaSkill",        "GiantKillerSkill",
      "DropToAddExpSkill",       "DropLandMineSkill",        "DropContionueDamageSkill",
      "DropBloodBagSkill",       "DoubleDamageSkill",        "DOTDamageSkill",
      "DizzinessSkill",          "BossKillerSkill",          "BeheadedSkill",
      "AttackSpeedPlusSkill",    "AddJumpNumSkill",          "ActiveDoubleDamegaSkill",
      "BloodToDamageSkill",      "DamageDiscountSkill",      "DamageImmunitySkill",
      "DamageToAllEnemy",        "DamageToBloodSkill",       "ImmediateAddBloodSkill",
      "KillToLevelUpSkill",      "LayDownBigLandmineSkill",  "PayBloodToLVUp",
      "PercentBloodDamageSkill", "StoreUpEnergySkill",       "StrafeSkill",
      "SummonAnimalSkill",       "SummonBulletSkill"};
  int kind = int(type);
  return kind >= 0 && kind < int(sizeof kNames / sizeof kNames[0]) ? kNames[kind] : nullptr;
}

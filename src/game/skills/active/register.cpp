// The active skills: each fires when the player presses the active-skill button.
#include "engine/registry.h"
#include "game/skills/active/ActiveDoubleDamegaSkill.h"
#include "game/skills/active/BloodToDamageSkill.h"
#include "game/skills/active/DamageDiscountSkill.h"
#include "game/skills/active/DamageImmunitySkill.h"
#include "game/skills/active/DamageToAllEnemy.h"
#include "game/skills/active/DamageToBloodSkill.h"
#include "game/skills/active/ImmediateAddBloodSkill.h"
#include "game/skills/active/KillToLevelUpSkill.h"
#include "game/skills/active/LayDownBigLandmineSkill.h"
#include "game/skills/active/PayBloodToLVUp.h"
#include "game/skills/active/PercentBloodDamageSkill.h"
#include "game/skills/active/StoreUpEnergySkill.h"
#include "game/skills/active/StrafeSkill.h"
#include "game/skills/active/SummonAnimalSkill.h"
#include "game/skills/active/SummonBulletSkill.h"

// Makes the active skill types known to the registry by handing the same registry to the register
// function of each skill in turn. The functions called here whose bodies sit beside their skills
// add the type under a name string, with its fields and the operations SkillDo and AndOne. A new
// active skill needs its header included above and its call added here, since nothing in this
// function finds types by itself.
void RegisterActiveSkillTypes(engine::Registry& registry) {
  RegisterActiveDoubleDamegaSkill(registry);
  RegisterBloodToDamageSkill(registry);
  RegisterDamageDiscountSkill(registry);
  RegisterDamageImmunitySkill(registry);
  RegisterDamageToAllEnemy(registry);
  RegisterDamageToBloodSkill(registry);
  RegisterImmediateAddBloodSkill(registry);
  RegisterKillToLevelUpSkill(registry);
  RegisterLayDownBigLandmineSkill(registry);
  RegisterPayBloodToLVUp(registry);
  RegisterPercentBloodDamageSkill(registry);
  RegisterStoreUpEnergySkill(registry);
  RegisterStrafeSkill(registry);
  RegisterSummonAnimalSkill(registry);
  RegisterSummonBulletSkill(registry);
}

// The burn: one tick a second for every burning enemy, half a second after the skill woke; a new burn
// replaces what is left; an enemy stays in the table until its burn is spent or its object is gone.
#include <gtest/gtest.h>

#include "game/skills/onhit/DOTDamageSkill.h"
#include "skill_fixture.h"

namespace {

class Burns : public SkillFixture {
 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    dot = static_cast<DOTDamageSkill*>(Give(SkillType::DOTDamageSkill));
    dot->Probability = 1;
  }
  // Lights a burn with a hit of 1 (no other skill acts).
  void Light(EnemyInformation* enemy) {
    e.random().force(0.0);
    enemy->AddDamage(1);
  }
  DOTDamageSkill* dot = nullptr;
};

TEST_F(Burns, FourTicksOfTheAttackOfTheMomentThenTheEntryGoes) {
  EnemyInformation* enemy = Enemy(1000);
  Light(enemy);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 999);
  ASSERT_EQ(dot->EnemyDic.size(), 1u);
  step(0.49f);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 999) << "the first tick comes half a second after the skill woke";
  step(0.02f);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 989);
  info->AttackDamage = 20;
  step(1);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 969) << "read at the tick";
  step(2);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 929);
  EXPECT_EQ(dot->EnemyDic.size(), 1u) << "spent, still listed until the next tick";
  step(1);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 929);
  EXPECT_TRUE(dot->EnemyDic.empty());
}

TEST_F(Burns, ANewBurnReplacesTheRestInsteadOfAddingToIt) {
  EnemyInformation* enemy = Enemy(1000);
  Light(enemy);
  step(1.51f);  // two ticks
  EXPECT_FLOAT_EQ(dot->EnemyDic.begin()->second.ResidueTime, 2);
  Light(enemy);
  EXPECT_FLOAT_EQ(dot->EnemyDic.begin()->second.ResidueTime, 4);
  EXPECT_EQ(dot->EnemyDic.size(), 1u);
}

TEST_F(Burns, TicksSetOffNoOnHitSkillAndStandStillAtTimeScaleZero) {
  SkillBase* twice = Give(SkillType::DoubleDamageSkill);
  SetParam(twice, "percent", 0);
  EnemyInformation* enemy = Enemy(1000);
  e.random().force({0.0, 0.5});  // the burn lights, the second strike does not
  enemy->AddDamage(1);
  SetParam(twice, "percent", 2);  // would strike on every hit from now on
  step(0.51f);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 989) << "the tick is an extra hit";
  e.time().time_scale = 0;
  step(5);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 989);
  e.time().time_scale = 1;
  step(1);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 979);
}

TEST_F(Burns, ADeadEnemyStaysListedUntilItsObjectGoes) {
  dot->DotTime = 10;  // the burn outlasts the 4 s a dead enemy lies
  EnemyInformation* dying = Enemy(5);
  EnemyInformation* other = Enemy(1000);
  Light(dying);
  Light(other);
  dying->AddDamage(10);  // killed; removed 4 s later
  step(0.51f);
  EXPECT_EQ(dot->EnemyDic.size(), 2u) << "its ticks do nothing, it stays";
  EXPECT_FLOAT_EQ(dying->bloodvolume, -6);
  step(4);
  EXPECT_EQ(dot->EnemyDic.size(), 1u) << "gone with its object";
  EXPECT_EQ(dot->EnemyDic.begin()->second.Enemy.get(), other);
}

}  // namespace

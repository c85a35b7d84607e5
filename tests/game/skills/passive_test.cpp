// The level-up, damage-taken and boost kinds: what each does on its event or when it wakes, and how
// repeated acquisitions add up.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/enemies/Trace.h"
#include "skill_fixture.h"

namespace {

class PassiveSkills : public SkillFixture {
 protected:
  std::vector<Trace*> Shots() {
    std::vector<Trace*> out;
    for (engine::Component* c : e.components())
      if (c->is<Trace>() && !c->being_destroyed()) out.push_back(c->as<Trace>());
    return out;
  }
};

TEST_F(PassiveSkills, RepeatedBoostsAddUp) {
  struct Case {
    SkillType kind;
    int times;
    std::function<double(const Information&)> stat;
    double before, after;
  };
  // The first acquisition acts when it wakes, the later ones as growths, each by the same step:
  // 1.5 * 0.9 * 0.9 * 0.9 = 1.0935, 1 + 1 + 1 = 3 and 5 + 5 + 5 = 15.
  const Case cases[] = {
      {SkillType::AttackSpeedPlusSkill, 3, [](const Information& i) { return i.AttackInterval; }, 1.5, 1.0935},
      {SkillType::AddJumpNumSkill, 2, [](const Information& i) { return i.MaxJumpNum; }, 1, 3},
      {SkillType::SlowAddBloodPlusSkill, 2, [](const Information& i) { return i.slowAddBloodSpeed; }, 5, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    NewLead();
    EXPECT_NEAR(c.stat(*info), c.before, 1e-6);
    for (int i = 0; i < c.times; ++i) Give(c.kind);
    EXPECT_NEAR(c.stat(*info), c.after, 1e-5);
  }
}

TEST_F(PassiveSkills, AParryGivesBackTheDamageTakenUpToItsCap) {
  SkillBase* parry = Give(SkillType::ParryDamageSkill);
  struct Case {
    float hit;
    double draw;
    int ups;
    float given_back;
  };
  // A hit of 3 comes back whole, one of 12 only up to the cap of 5. All rows share one skill, so
  // the growth in the last row, which lifts the cap to 8, would also affect any row placed after
  // it.
  const Case cases[] = {{3, 0, 0, 3}, {12, 0.3, 0, 5}, {12, 0.31, 0, 0}, {12, 0, 1, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hit " << c.hit << " draw " << c.draw);
    for (int i = 0; i < c.ups; ++i) parry->AndOne();
    // Raises the ceiling together with the health, so every row starts from 50 and the health
    // stays within its limit.
    info->MaxBlood = info->bloodvolume = 50;
    e.random().force(c.draw);
    size_t clangs = Sounded("Sound/Parry");
    info->AddDamage(c.hit);
    EXPECT_FLOAT_EQ(info->bloodvolume, 50 - c.hit + c.given_back);
    EXPECT_EQ(Sounded("Sound/Parry") - clangs, c.given_back > 0 ? 1u : 0u);
  }
}

TEST_F(PassiveSkills, ALevelUpMayBringItsGainsTwice) {
  Give(SkillType::LevelUpBuffSkill);
  // A draw of 1 fails the chance, leaving the level's own tenth: 20 to 22. The draw of 0.3 below
  // passes, and the tenth comes twice: 22 to 24.2 to 26.62.
  e.random().force(1.0);
  info->AddLevel();
  EXPECT_FLOAT_EQ(info->MaxBlood, 22) << "the level's own gains only";
  e.random().force(0.3);
  info->AddLevel();
  EXPECT_NEAR(info->MaxBlood, 22 * 1.1 * 1.1, 1e-4) << "twice";
}

TEST_F(PassiveSkills, EachLevelUpLaunchesHomingShotsOfTwiceTheAttack) {
  SkillBase* skill = Give(SkillType::LevelUpToDamageSkill);
  info->transform().set_position({2, 3, 0});
  info->AddLevel();
  auto shots = Shots();
  ASSERT_EQ(shots.size(), 3u);
  for (Trace* t : shots) {
    // The expected value is read after AddLevel, so this holds only if the level's gains are
    // applied before the skill fires.
    EXPECT_FLOAT_EQ(t->Damage, info->AttackDamage * 2) << "the attack after the level's gains";
    EXPECT_EQ(t->transform().position(), (engine::Vec3{2, 3, 0}));
  }
  skill->AndOne();
  // One point more than the level needs, so exactly one level is gained. No frame has run, so the
  // first three shots are still in flight beside the four of the grown skill.
  info->AddExp(Information::ExpToPass(info->LV) + 1);  // a level from anywhere counts the same
  EXPECT_EQ(Shots().size(), 3u + 4u);
}

}  // namespace

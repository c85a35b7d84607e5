// The sixteen on-hit kinds: for each, a hit that meets its condition and one that does not (chance
// kinds at a draw of 0 and of 1), what it does to the enemy and the lead animal, its effect, and its
// growth over three levels.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/EffectPlayer.h"
#include "game/enemies/Trace.h"
#include "game/world/PropManager.h"
#include "game/world/PropTrigger.h"
#include "skill_fixture.h"

namespace {

// The on-hit tests share one pattern: give the lead animal a single skill, force the random draw
// if the kind uses chance, hit an enemy with AddDamage and read the result at once, without
// stepping a frame. Tables drive the conditions and the growth rules, while separate tests cover
// the homing shot, the guaranteed second strike and the drops. The lead is renewed between table
// rows so that skills and levels from one row do not carry into the next.
class OnHitSkills : public SkillFixture {
 protected:
  // Homing shots in flight.
  int Shots() {
    int n = 0;
    // Each matching component adds 1. Shots already being destroyed can still be listed, so they
    // are left out of the count.
    for (engine::Component* c : e.components()) n += c->is<Trace>() && !c->being_destroyed();
    return n;
  }
  // Looks the effect up by the object's instance id, so the same effect playing on another object
  // does not count.
  bool Played(engine::GameObject& o, const std::string& effect) {
    return EffectPlayer::Of(e).Find(o.instance_id(), effect) != nullptr;
  }
};

// The lead animal starts each case at 20 of 20 health with an attack of 10; the enemy at 100 of 100.
struct HitCase {
  // One row of the table: set the scene with before, deal hit, then look with check. Rows end
  // early where the defaults fit, which means the effect is expected and plays on the enemy.
  const char* name;
  SkillType kind;
  double draw;  // the chance test's draw; negative: the kind draws nothing
  // Runs after the skill is given and before the hit, so it can move health to either side of a
  // threshold. It may be null when the starting values already suit the case.
  std::function<void(Information&, EnemyInformation&)> before;
  float hit;
  // Runs straight after the hit with no frame between, so it sees only what the skill does
  // immediately. Null leaves the judgement to the shot count or the effect.
  std::function<void(Information&, EnemyInformation&)> check;
  const char* effect;     // played when it acts, or nullptr
  bool on_enemy = true;   // where the effect plays
  bool acts = true;       // whether the effect is expected
};

// Expected values follow from 20 lead health, an attack of 10 and 100 enemy health. Low health
// means under 0.3 * 20 = 6, so 5.9 acts and deals 10 + 0.5 * 10, leaving 85, while 6 does not. A
// giant needs more than 5 * 20 = 100, so 101 qualifies and ends at 101 - 10 - 5 = 86. Execution
// looks at health after the hit: 15 - 10 leaves 5 of 100 and triggers, 25 - 10 leaves 15 and does
// not.
const HitCase kHits[] = {
    {"homing shot at a draw of 0", SkillType::TrackBulletSkill, 0, nullptr, 10, nullptr, nullptr},
    {"no homing shot at a draw of 1", SkillType::TrackBulletSkill, 1, nullptr, 10, nullptr, nullptr},
    {"slow on every hit", SkillType::SlowSkill, -1, nullptr, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.NeedTimeToSlowRun, 3); }, "SlowSkill"},
    {"full health grows on a kill", SkillType::MaxBloodAddSkill, -1,
     [](Information&, EnemyInformation& en) { en.bloodvolume = 10; }, 10,
     [](Information& p, EnemyInformation&) {
       // The ceiling rises by 1 at the first level, from 20 to 21; the three upgrades in kGrowths
       // take that step to 4.
       EXPECT_FLOAT_EQ(p.MaxBlood, 21);
       EXPECT_FLOAT_EQ(p.bloodvolume, 20) << "only the ceiling moves";
     },
     "MaxBloodAdd", false},
    {"full health stays when the enemy lives", SkillType::MaxBloodAddSkill, -1, nullptr, 10,
     [](Information& p, EnemyInformation&) { EXPECT_FLOAT_EQ(p.MaxBlood, 20); }, "MaxBloodAdd", false, false},
    {"low health strikes again", SkillType::LowBloodHighDamageSkill, -1,
     [](Information& p, EnemyInformation&) { p.bloodvolume = 5.9f; }, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.bloodvolume, 85); }, "LowBloodHighDamage"},
    {"not below three tenths of full health", SkillType::LowBloodHighDamageSkill, -1,
     [](Information& p, EnemyInformation&) { p.bloodvolume = 6; }, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.bloodvolume, 90); }, "LowBloodHighDamage", true,
     false},
    {"a kill heals", SkillType::KillToAddBloodSkill, -1,
     [](Information& p, EnemyInformation& en) {
       // Both sides are needed: the lead must have room below 20 for the full heal of 6 to show,
       // and the enemy at 5 must die from a hit of 10.
       p.bloodvolume = 10;
       en.bloodvolume = 5;
     },
     10, [](Information& p, EnemyInformation&) { EXPECT_FLOAT_EQ(p.bloodvolume, 16); }, "KillToAddBlood", false},
    {"a kill at full health stays at full health", SkillType::KillToAddBloodSkill, -1,
     [](Information&, EnemyInformation& en) { en.bloodvolume = 5; }, 10,
     [](Information& p, EnemyInformation&) { EXPECT_FLOAT_EQ(p.bloodvolume, 20); }, "KillToAddBlood", false},
    {"no heal when the enemy lives", SkillType::KillToAddBloodSkill, -1,
     [](Information& p, EnemyInformation&) { p.bloodvolume = 10; }, 10,
     [](Information& p, EnemyInformation&) { EXPECT_FLOAT_EQ(p.bloodvolume, 10); }, "KillToAddBlood", false, false},
    {"every hit heals a share of the attack", SkillType::HematophagiaSkill, -1,
     [](Information& p, EnemyInformation&) { p.bloodvolume = 10; }, 10,
     [](Information& p, EnemyInformation&) { EXPECT_FLOAT_EQ(p.bloodvolume, 12); }, "HealOnce", false},
    {"a giant is more than five times the full health", SkillType::GiantKillerSkill, -1,
     [](Information&, EnemyInformation& en) { en.RefreshBlood(101); }, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.bloodvolume, 86); }, "GiantKiller"},
    {"five times exactly is no giant", SkillType::GiantKillerSkill, -1, nullptr, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.bloodvolume, 90); }, "GiantKiller", true, false},
    {"a second strike at a draw of 0", SkillType::DoubleDamageSkill, 0, nullptr, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.bloodvolume, 80); }, "DoubleDamage"},
    {"no second strike at a draw of 1", SkillType::DoubleDamageSkill, 1, nullptr, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.bloodvolume, 90); }, "DoubleDamage", true, false},
    {"a burn lit at a draw of 0", SkillType::DOTDamageSkill, 0, nullptr, 10, nullptr, "DOTDamage"},
    {"no burn at a draw of 1", SkillType::DOTDamageSkill, 1, nullptr, 10, nullptr, "DOTDamage", true, false},
    {"a stun at a draw of 0", SkillType::DizzinessSkill, 0, nullptr, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.NeedTimeToDo, 3); }, "Dizziness"},
    {"only the hit's own stun at a draw of 1", SkillType::DizzinessSkill, 1, nullptr, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.NeedTimeToDo, 1.5f); }, "Dizziness", true, false},
    {"a boss takes another attack", SkillType::BossKillerSkill, -1,
     [](Information&, EnemyInformation& en) { en.IsBoss = true; }, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.bloodvolume, 80); }, "BossKiller"},
    {"an ordinary enemy does not", SkillType::BossKillerSkill, -1, nullptr, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.bloodvolume, 90); }, "BossKiller", true, false},
    {"executed at a twentieth left", SkillType::BeheadedSkill, -1,
     [](Information&, EnemyInformation& en) { en.bloodvolume = 15; }, 10,
     [](Information&, EnemyInformation& en) { EXPECT_LE(en.bloodvolume, -95); }, "Beheaded"},
    {"not at three twentieths", SkillType::BeheadedSkill, -1,
     [](Information&, EnemyInformation& en) { en.bloodvolume = 25; }, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.bloodvolume, 15); }, "Beheaded", true, false},
    {"the mark on every kill, the blow ignored", SkillType::BeheadedSkill, -1,
     [](Information&, EnemyInformation& en) { en.bloodvolume = 5; }, 10,
     [](Information&, EnemyInformation& en) { EXPECT_FLOAT_EQ(en.bloodvolume, -5); }, "Beheaded"},
};

TEST_F(OnHitSkills, EachKindActsOnlyWhenItsConditionHolds) {
  for (const HitCase& c : kHits) {
    SCOPED_TRACE(c.name);
    // A new lead per case, so the skill of the case before cannot act on this hit as well.
    NewLead();
    Give(c.kind);
    EnemyInformation* enemy = Enemy();
    if (c.before) c.before(*info, *enemy);
    // Baselines taken before the hit, since shots from an earlier case may still be flying and the
    // sound count adds up over the whole test.
    int shots = Shots();
    size_t chops = Sounded("Sound/Beheaded");
    // Forced only for kinds that draw. A value forced for a kind that never draws would stay
    // queued and decide a later case's chance.
    if (c.draw >= 0) e.random().force(c.draw);
    enemy->AddDamage(c.hit);
    EXPECT_FALSE(e.random().has_forced()) << "a chance kind draws once per hit";
    if (c.check) c.check(*info, *enemy);
    if (c.kind == SkillType::TrackBulletSkill) {
      // The chance before any upgrade is 0.3, so the row with a draw of 0 expects one new shot and
      // the row with a draw of 1 expects none.
      EXPECT_EQ(Shots() - shots, c.draw <= 0.3 ? 1 : 0);
    }
    if (c.kind == SkillType::BeheadedSkill) {
      // Health below -hit cannot come from the hit alone, so it shows that the extra blow landed.
      // The executed enemy goes from 5 to -95 or lower and sounds once; the one killed from 5 by
      // the hit stops at -5, so it shows the mark but makes no sound.
      EXPECT_EQ(Sounded("Sound/Beheaded") - chops, c.acts && enemy->bloodvolume < -c.hit ? 1u : 0u) << "only a blow that lands";
    }
    if (c.effect) {
      engine::GameObject& at = c.on_enemy ? enemy->game_object() : info->game_object();
      // Compared with acts rather than just expected, so rows whose condition fails also prove
      // that the effect stays away.
      EXPECT_EQ(Played(at, c.effect), c.acts) << c.effect;
    }
    e.destroy(enemy->game_object());
  }
}

// The hit is 1 and the attack is changed to 17 after the skill was given, so a damage of 17 can
// come neither from the hit nor from a value stored earlier.
TEST_F(OnHitSkills, TheHomingShotCarriesTheAttackDamageOfTheMomentAndFliesFromTheEnemy) {
  Give(SkillType::TrackBulletSkill);
  EnemyInformation* enemy = Enemy();
  // Moved before the hit, because the shot starts where the enemy stands at that moment.
  enemy->transform().set_position({3, 1, 0});
  info->AttackDamage = 17;
  e.random().force(0.0);
  enemy->AddDamage(1);
  Trace* shot = nullptr;
  for (engine::Component* c : e.components())
    if (c->is<Trace>()) shot = c->as<Trace>();
  ASSERT_NE(shot, nullptr);
  EXPECT_FLOAT_EQ(shot->Damage, 17);
  // No frame has run since the hit, so the shot is still exactly at its starting point.
  EXPECT_EQ(shot->transform().position(), (engine::Vec3{3, 1, 0}));
}

// A parameter, named as the skill's field, and its value after three upgrades. A kind with several
// parameters has a row for each.
struct Growth {
  SkillType kind;
  const char* field;
  double after_three;
};

// Most factors of 1.728 are 1.2 cubed, a growth of a fifth per level: 0.3 becomes 0.36, 0.432,
// then 0.5184. Other parameters follow different rules, and some stay put: BloodLow remains 0.3,
// EnemyMaxBlood 5, DotTime 4 and DizzinessTime 3.
const Growth kGrowths[] = {
    {SkillType::TrackBulletSkill, "Probability", 0.3 * 1.728},
    {SkillType::SlowSkill, "SlowTime", 3 * 1.728},
    {SkillType::SlowSkill, "percent", 0.5},
    {SkillType::MaxBloodAddSkill, "AddBloodValue", 4},
    {SkillType::LowBloodHighDamageSkill, "percent", 0.5 * 1.728},
    {SkillType::LowBloodHighDamageSkill, "BloodLow", 0.3},
    {SkillType::KillToAddBloodSkill, "AddBloodNum", 6 * 1.728},
    {SkillType::HematophagiaSkill, "percent", 0.2 * 1.728},
    {SkillType::GiantKillerSkill, "percent", 0.5 * 1.728},
    {SkillType::GiantKillerSkill, "EnemyMaxBlood", 5},
    {SkillType::DropToAddExpSkill, "DropProbability", 0.5184},
    {SkillType::DropLandMineSkill, "DropProbability", 0.5184},
    {SkillType::DropContionueDamageSkill, "DropProbability", 0.5184},
    {SkillType::DropBloodBagSkill, "DropProbability", 0.5184},
    {SkillType::DoubleDamageSkill, "percent", 0.6},
    {SkillType::DOTDamageSkill, "Probability", 0.6},
    {SkillType::DOTDamageSkill, "DotTime", 4},
    {SkillType::DizzinessSkill, "percent", 0.5},
    {SkillType::DizzinessSkill, "DizzinessTime", 3},
    {SkillType::BossKillerSkill, "DamageTimes", 1.728},
    {SkillType::BeheadedSkill, "BloodProbability", 0.2197},
};

TEST_F(OnHitSkills, ThreeLevelsGrowEachParameterByItsOwnRule) {
  for (const Growth& g : kGrowths) {
    SCOPED_TRACE(testing::Message() << int(g.kind) << " " << g.field);
    SkillBase* skill = Give(g.kind);
    // Upgrades go through the lead animal's information by kind, the counterpart of AddSkill, and
    // not directly to the skill object.
    info->UpGradeSkill(g.kind);
    info->UpGradeSkill(g.kind);
    info->UpGradeSkill(g.kind);
    EXPECT_NEAR(Param(skill, g.field), g.after_three, 1e-4);
    // Resets the levels before the next row; without it the second row of a kind, such as
    // SlowSkill's percent, would be read after six upgrades.
    NewLead();
  }
}

TEST_F(OnHitSkills, SevenLevelsOfTheSecondStrikeMakeItCertain) {
  SkillBase* skill = Give(SkillType::DoubleDamageSkill);
  // AndOne raises the skill itself by one level, without going through the lead animal's
  // information.
  for (int i = 0; i < 7; ++i) skill->AndOne();
  EXPECT_GE(Param(skill, "percent"), 1);
  EnemyInformation* enemy = Enemy();
  // A draw of 1 fails for the skill without upgrades, as the table above shows. Here it must pass,
  // so the enemy takes 10 twice and ends at 80.
  e.random().force(1.0);
  enemy->AddDamage(10);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 80);
}

// The drop kinds test their chance first and the kill second, and leave their prop where the enemy
// fell; they never drop for a living enemy, whatever the chance.
TEST_F(OnHitSkills, DropKindsLeaveTheirPropWhereAKilledEnemyFell) {
  struct Case {
    SkillType kind;
    int prop;
  };
  // Each kind is paired with the PropID its prop must carry.
  const Case cases[] = {{SkillType::DropToAddExpSkill, 4},
                        {SkillType::DropLandMineSkill, 3},
                        {SkillType::DropContionueDamageSkill, 2},
                        {SkillType::DropBloodBagSkill, 1}};
  // A reference to the manager's live table, so drops made by the hits below appear in it and
  // clearing it empties the real one.
  auto& props = PropManager::instance->PropDic;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    NewLead();
    // Drops from the kind before would otherwise break the checks for an empty table and for
    // exactly one prop.
    props.clear();
    SkillBase* skill = Give(c.kind);
    SetParam(skill, "DropProbability", 1);
    EnemyInformation* alive = Enemy();
    // With a chance of 1 and a draw of 0 the chance surely passes, so only the enemy being alive
    // can hold the drop back.
    e.random().force(0.0);
    alive->AddDamage(10);
    EXPECT_FALSE(e.random().has_forced()) << "the chance is drawn even for a living enemy";
    EXPECT_TRUE(props.empty());
    SetParam(skill, "DropProbability", 0.3);
    // This enemy dies from the hit of 10, which leaves the draw of 0.31 against a chance of 0.3 as
    // the only reason for no drop.
    EnemyInformation* unlucky = Enemy(100, 5);
    e.random().force(0.31);
    unlucky->AddDamage(10);
    EXPECT_TRUE(props.empty()) << "a draw above the chance drops nothing";
    EnemyInformation* dying = Enemy(100, 5);
    dying->transform().set_position({6, 2, 0});
    // A draw equal to the chance still counts as a success, so 0.3 drops where 0.31 did not.
    e.random().force(0.3);
    dying->AddDamage(10);
    ASSERT_EQ(props.size(), 1u);
    PropTrigger* prop = props.begin()->second.get();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->PropID, c.prop);
    EXPECT_EQ(prop->transform().position(), (engine::Vec3{6, 2, 0}));
  }
}

}  // namespace

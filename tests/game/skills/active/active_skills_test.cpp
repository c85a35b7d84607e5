// The active skills: their timed effects on game time, their instant trades and payments, which
// of their hits are ordinary ones, and their growth.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "active_fixture.h"
#include "game/enemies/Trace.h"
#include "game/skills/TailManager.h"
#include "game/world/PropManager.h"
#include "game/world/PropTrigger.h"

namespace {

// Makes the lead animal and Field public, because the checks in kTimed are plain lambdas outside
// the fixture and cannot reach its protected members.
class ActiveSkills : public ActiveFixture {
 public:
  Information& Lead() { return *info; }
  using ActiveFixture::Field;
};

struct Timed {
  SkillType kind;
  float length;  // seconds the effect lasts, at the skill's defaults
  // Whether the effect shows on the lead animal (or the skill) now.
  std::function<bool(ActiveSkills&)> running;
};

// GoogleTest finds this by its name and uses it to print the parameter. Without it, the parameter
// would be shown as raw bytes.
void PrintTo(const Timed& t, std::ostream* os) { *os << SkillClassName(t.kind); }

// For skills whose effect does not show on the lead animal: reads their running flag through the
// registry.
bool Flag(ActiveSkills& f, SkillType kind) { return f.Field(kind, "needHuifu").get<bool>(); }

// Each length must equal the skill's default duration, since the test steps to just before and
// just after it. The strafe row expects 0.75, half of the 1.5 that the test sets as the attack
// interval before giving the skill.
const std::vector<Timed> kTimed = {
    {SkillType::ActiveDoubleDamegaSkill, 10,
     [](ActiveSkills& f) { return Flag(f, SkillType::ActiveDoubleDamegaSkill); }},
    {SkillType::DamageDiscountSkill, 10, [](ActiveSkills& f) { return f.Lead().DamageDiscount == 0.7f; }},
    {SkillType::DamageImmunitySkill, 5, [](ActiveSkills& f) { return f.Lead().DamageImmunity; }},
    {SkillType::KillToLevelUpSkill, 10,
     [](ActiveSkills& f) { return Flag(f, SkillType::KillToLevelUpSkill); }},
    {SkillType::PercentBloodDamageSkill, 10,
     [](ActiveSkills& f) { return Flag(f, SkillType::PercentBloodDamageSkill); }},
    {SkillType::StoreUpEnergySkill, 5, [](ActiveSkills& f) { return f.Lead().IsAddEnergy; }},
    {SkillType::StrafeSkill, 10, [](ActiveSkills& f) { return f.Lead().AttackInterval == 0.75f; }},
};

class TimedSkills : public ActiveSkills, public ::testing::WithParamInterface<Timed> {};

TEST_P(TimedSkills, RunForTheirLengthOfGameTimeAndStartOverWhenFiredAgain) {
  const Timed& t = GetParam();
  // Set before the skill is given and fired, so that the halved interval and the restored one are
  // both known values.
  info->AttackInterval = 1.5f;
  Give(t.kind);
  EXPECT_FALSE(t.running(*this));
  Fire();
  EXPECT_TRUE(t.running(*this));

  e.time().time_scale = 0;
  // Much longer than any length in the table, so an effect that ran on real time would have ended.
  step(60);
  EXPECT_TRUE(t.running(*this)) << "standing still while the game does";
  e.time().time_scale = 1;

  // For a length of 10 the second firing comes at 7 seconds, and the effect must still run 9.95
  // seconds later and be over at 10.05. Without a restart it would end after 3 seconds; if the
  // times added up, it would last 13.
  step(t.length - 3);
  Fire();  // 3 s before its end: the full length again, not stacked
  step(t.length - 0.05f);
  EXPECT_TRUE(t.running(*this));
  step(0.1f);
  EXPECT_FALSE(t.running(*this)) << "ended in the first frame after its time ran out";
  // Checked for every kind, whichever field it changes: the lead animal must be left as it was
  // before.
  EXPECT_EQ(info->DamageDiscount, 1);
  EXPECT_FALSE(info->DamageImmunity);
  EXPECT_FALSE(info->IsAddEnergy);
  // The second firing happens while the interval is already halved. If it took 0.75 as the value
  // to restore, the lead animal would keep firing fast for good.
  EXPECT_EQ(info->AttackInterval, 1.5f) << "the interval from before the first firing";
}

// The class name becomes part of the test name, so each kind may appear once in kTimed and its
// name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TimedSkills, ::testing::ValuesIn(kTimed),
                         [](const auto& p) { return std::string(SkillClassName(p.param.kind)); });

struct Growth {
  SkillType kind;
  const char* field;
  double before, after;  // the field at its default and after one more acquisition
};

TEST_F(ActiveSkills, EachGrowsItsOwnParameterOnAnotherAcquisition) {
  const Growth cases[] = {
      {SkillType::ActiveDoubleDamegaSkill, "DoubleDamageTime", 10, 13},
      {SkillType::BloodToDamageSkill, "DamageBeishu", 2, 3},
      {SkillType::DamageDiscountSkill, "DamageDiscountTime", 10, 12},
      {SkillType::DamageImmunitySkill, "DamageImmunityTime", 5, 6},
      {SkillType::DamageToAllEnemy, "LandomDamagePercent", 2, 3},
      {SkillType::DamageToBloodSkill, "DamageBeishu", 2, 3},
      {SkillType::ImmediateAddBloodSkill, "AddBloodPercent", 0.3, 0.4},
      {SkillType::KillToLevelUpSkill, "Probability", 0.15, 0.25},
      {SkillType::LayDownBigLandmineSkill, "LandomDamagePercent", 3, 4},
      {SkillType::PayBloodToLVUp, "percent", 0.5, 0.6},
      {SkillType::PercentBloodDamageSkill, "ZongTime", 10, 12},
      {SkillType::StoreUpEnergySkill, "AllTime", 5, 6},
      {SkillType::StrafeSkill, "StrafeTime", 10, 12},
      {SkillType::SummonAnimalSkill, "percent", 0.5, 0.6},
      {SkillType::SummonBulletSkill, "BulletNum", 10, 13},
  };
  for (const Growth& g : cases) {
    SCOPED_TRACE(SkillClassName(g.kind));
    // The first AddSkill brings the skill at its defaults, the second makes it grow. No frame is
    // run between them.
    info->AddSkill(g.kind);
    // Compared with a tolerance because fractions such as 0.3 may be held as floats, which differ
    // slightly from the double.
    EXPECT_NEAR(Field(g.kind, g.field).get<double>(), g.before, 1e-6);
    info->AddSkill(g.kind);  // before its first frame: grows at once all the same
    EXPECT_NEAR(Field(g.kind, g.field).get<double>(), g.after, 1e-6);
  }
}

TEST_F(ActiveSkills, TheBlastOnAllEnemiesIsAnOrdinaryHitOnEach) {
  Give(SkillType::DamageToAllEnemy);
  Fire();  // no enemy in the level: nothing to hit, nothing fails
  auto& hits = listener<OrdinaryHits>();
  EventManager::AddEvent(Events::EnemyDamaged, &hits, &OrdinaryHits::Seen);
  EnemyInformation* a = Near(3);
  EnemyInformation* b = Near(-40);
  // The blast does twice the attack damage by default: 2 * 7 = 14 to each enemy.
  info->AttackDamage = 7;
  Fire();
  EXPECT_EQ(hits.count, 2) << "every live enemy, near or far, sets the on-hit skills off";
  EXPECT_FLOAT_EQ(a->bloodvolume, 100 - 14);
  EXPECT_FLOAT_EQ(b->bloodvolume, 100 - 14);
}

TEST_F(ActiveSkills, StoredEnergyBurstsOnTheEnemiesInReachAsOrdinaryHits) {
  Give(SkillType::StoreUpEnergySkill);
  auto& hits = listener<OrdinaryHits>();
  EventManager::AddEvent(Events::EnemyDamaged, &hits, &OrdinaryHits::Seen);
  // The two enemies stand on either side of the reach: 4.5 away is hit, 6 away is not.
  EnemyInformation* inside = Near(4.5f);
  EnemyInformation* outside = Near(-6);
  Fire();
  info->AddDamage(6);
  info->AddDamage(4);
  EXPECT_FLOAT_EQ(info->bloodvolume, 20) << "stored, not taken";
  // Just past the 5 seconds of storing. The 6 + 4 = 10 stored is dealt as one hit, so the enemy in
  // reach goes from 100 to 90.
  step(5.1f);
  EXPECT_EQ(hits.count, 1);
  EXPECT_FLOAT_EQ(inside->bloodvolume, 90);
  EXPECT_FLOAT_EQ(outside->bloodvolume, 100);
  // The store is emptied by the burst; otherwise the next firing would deal the same 10 again.
  EXPECT_FLOAT_EQ(Field(SkillType::StoreUpEnergySkill, "EnergyDamage").get<float>(), 0);

  Fire();  // nothing stored: still a hit of 0, which stuns and counts as ordinary
  step(5.1f);
  EXPECT_EQ(hits.count, 2);
  EXPECT_FLOAT_EQ(inside->bloodvolume, 90);
  info->AddDamage(5);
  EXPECT_FLOAT_EQ(info->bloodvolume, 15) << "after the burst hits are taken again";
}

TEST_F(ActiveSkills, TheHitsOfTheOtherKindsAreExtraAndSetNothingOff) {
  Give(SkillType::ActiveDoubleDamegaSkill);
  Give(SkillType::PercentBloodDamageSkill);
  auto& hits = listener<OrdinaryHits>();
  EventManager::AddEvent(Events::EnemyDamaged, &hits, &OrdinaryHits::Seen);
  EnemyInformation* enemy = Near(2, "TestWalker");  // 100 health
  info->AttackDamage = 10;
  enemy->AddDamage(5);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 95) << "idle, they leave hits alone";
  Fire();
  enemy->AddDamage(5);
  // Two AddDamage calls, two announcements. If the extra hits were announced as well, they would
  // set off the on-hit skills, themselves included.
  EXPECT_EQ(hits.count, 2) << "only the two ordinary hits were announced";
  // From 95, the ordinary 5 is followed by extra hits of 10 and 20, which leaves 60.
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 95 - 5 - 10 - 20);
}

TEST_F(ActiveSkills, KillsRaiseALevelOnlyWhileRunningAndWhenTheDrawPasses) {
  Give(SkillType::KillToLevelUpSkill);
  EnemyInformation* enemy = Near(2, "TestWalker");
  int level = info->LV;
  Fire();
  // The default Probability is 0.15 and a draw equal to it passes, so 0.15 and 0.16 test both
  // sides of the limit.
  e.random().force({0.15});
  enemy->AddDamage(10);  // passes the draw, but the enemy lives
  EXPECT_EQ(info->LV, level);
  e.random().force({0.16});
  enemy->AddDamage(100);  // killed, the draw fails
  EXPECT_EQ(info->LV, level);
  EnemyInformation* other = Near(3, "TestWalker");
  e.random().force({0.15});
  other->AddDamage(100);
  EXPECT_EQ(info->LV, level + 1);
}

TEST_F(ActiveSkills, TradesBetweenHealthAndAttackLastTheRun) {
  Give(SkillType::BloodToDamageSkill);
  info->AttackDamage = 10;
  Fire();
  // Each firing halves full and current health and doubles the attack: 20 to 10 to 5 health, and
  // 10 to 20 to 40 attack.
  EXPECT_FLOAT_EQ(info->MaxBlood, 10);
  EXPECT_FLOAT_EQ(info->bloodvolume, 10);
  EXPECT_FLOAT_EQ(info->AttackDamage, 20);
  Fire();
  EXPECT_FLOAT_EQ(info->MaxBlood, 5);
  EXPECT_FLOAT_EQ(info->bloodvolume, 5);
  EXPECT_FLOAT_EQ(info->AttackDamage, 40);

  Give(SkillType::DamageToBloodSkill);
  info->AddSkill(SkillType::DamageToBloodSkill);  // three times the health
  // Set below the full 5, so that the checks can tell current health and full health apart.
  info->bloodvolume = 4;
  Fire();  // both fire, in the order they came
  // The first skill makes it 2.5 full health, 2 health and 80 attack. The second, grown to a
  // multiple of 3, makes it 7.5 and 6 and halves the attack to 40.
  EXPECT_FLOAT_EQ(info->MaxBlood, 2.5f * 3);
  EXPECT_FLOAT_EQ(info->bloodvolume, 2 * 3);
  EXPECT_FLOAT_EQ(info->AttackDamage, 80 * 0.5f);
}

TEST_F(ActiveSkills, AnInstantHealStopsAtFullHealth) {
  Give(SkillType::ImmediateAddBloodSkill);
  info->bloodvolume = 10;
  Fire();
  // Heals 30 percent of the full 20, which is 6. The next firing would reach 22 and is cut to 20.
  EXPECT_FLOAT_EQ(info->bloodvolume, 16);
  Fire();
  Fire();
  EXPECT_FLOAT_EQ(info->bloodvolume, 20);
}

TEST_F(ActiveSkills, APaidLevelNeedsAlmostFullHealthAndThenADraw) {
  Give(SkillType::PayBloodToLVUp);
  int level = info->LV;
  float difficulty = info->GameDifficulty;
  // The price is 99 percent of full health, 19.8 of 20, so 19.7 is too little and 19.9 leaves 0.1.
  info->bloodvolume = 19.7f;
  Fire();
  EXPECT_FLOAT_EQ(info->bloodvolume, 19.7f) << "cannot pay 19.8";
  info->bloodvolume = 19.9f;
  // The default chance is 0.5: a draw of 0.5 still passes and 0.51 below fails.
  e.random().force(0.5);
  Fire();
  EXPECT_NEAR(info->bloodvolume, 0.1f, 1e-5);
  EXPECT_EQ(info->LV, level + 1);
  EXPECT_FLOAT_EQ(info->GameDifficulty, difficulty * 1.5f);
  // Full health has risen with the level, so the price has risen too. Refilling makes sure it can
  // be paid, and 1 percent is left.
  info->bloodvolume = info->MaxBlood;  // grown with the level
  e.random().force(0.51);
  Fire();
  EXPECT_NEAR(info->bloodvolume, 0.01f * info->MaxBlood, 1e-5) << "paid even when the draw fails";
  EXPECT_EQ(info->LV, level + 1);
}

TEST_F(ActiveSkills, ASummonedAnimalJoinsTheTailWhenTheDrawPasses) {
  Give(SkillType::SummonAnimalSkill);
  TailManager* tail = lead->get<TailManager>();
  ASSERT_TRUE(tail);
  size_t links = TailManager::shared().TailArry.size();
  float difficulty = info->GameDifficulty;
  // Above the default chance of 0.5, so the draw fails. The price is 80 percent of full health, 16
  // of 20, and is taken all the same.
  e.random().force({0.6});
  Fire();
  EXPECT_FLOAT_EQ(info->bloodvolume, 4);
  EXPECT_EQ(TailManager::shared().TailArry.size(), links) << "paid, but the draw failed";
  info->bloodvolume = 20;
  e.random().force({0.5, 7});  // the draw, then the animal
  Fire();
  EXPECT_FLOAT_EQ(info->bloodvolume, 4);
  EXPECT_TRUE(tail->GetId(7));
  EXPECT_EQ(TailManager::shared().TailArry.size(), links + 1);
  // Measured from before both firings, so the failed one must have left the difficulty alone.
  EXPECT_FLOAT_EQ(info->GameDifficulty, difficulty * 2);
  info->bloodvolume = 15.9f;
  Fire();
  EXPECT_FLOAT_EQ(info->bloodvolume, 15.9f) << "cannot pay 16";
}

TEST_F(ActiveSkills, AVolleyOfHomingBulletsGrowsByThree) {
  // The first call gives 10 bullets, and the second and the one in Give add 3 each, which makes
  // 16.
  info->AddSkill(SkillType::SummonBulletSkill);
  info->AddSkill(SkillType::SummonBulletSkill);
  Give(SkillType::SummonBulletSkill);
  Near(5);
  info->AttackDamage = 6;
  Fire();
  // The bullets are objects at the root of the scene, so they are gathered there by their Trace
  // component.
  std::vector<Trace*> bullets;
  for (engine::GameObject* o : e.root_objects())
    if (auto* t = o->get<Trace>()) bullets.push_back(t);
  ASSERT_EQ(bullets.size(), 16u);
  // Each bullet carries twice the attack damage, 2 * 6.
  for (Trace* t : bullets) EXPECT_FLOAT_EQ(t->Damage, 12);
}

TEST_F(ActiveSkills, TheBigLandmineIsLaidWhereTheLeadStandsAndHitsWithTheSkillsMultipleWhenItGoesOff) {
  Give(SkillType::LayDownBigLandmineSkill);
  Fire();
  ASSERT_EQ(PropManager::instance->PropDic.size(), 1u);
  PropTrigger* mine = PropManager::instance->PropDic.begin()->second.get();
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->PropID, 5);
  EXPECT_FLOAT_EQ(mine->transform().position().x, 100);
  EnemyInformation* enemy = Near(1, "TestWalker");
  info->AttackDamage = 5;
  // Raises the multiple from 3 to 4 after the mine was laid, so the hit is 4 * 5 = 20. A multiple
  // fixed at laying would give 15.
  info->AddSkill(SkillType::LayDownBigLandmineSkill);  // read when it goes off: 4 times
  ASSERT_EQ(mine->Duration, 3);
  // Duration counts calls of PropOperant, so the test makes the three calls itself instead of
  // letting game time pass.
  for (int tick = 0; tick < 3; ++tick) PropManager::instance->PropOperant();
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 100 - 20);
}

}  // namespace

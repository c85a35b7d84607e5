// How skills are acquired, woken, grown and ended: one component per kind, its subscriptions made at
// the first frame after it was attached and removed exactly when it goes, handlers run in the order
// of acquisition, and every chance drawn from the seeded generator.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "engine/console.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/world/PropManager.h"
#include "skill_fixture.h"

namespace {

class SkillFramework : public SkillFixture {};

TEST_F(SkillFramework, ThreeAcquisitionsOfAKindAreOneComponentGrownTwice) {
  for (int i = 0; i < 3; ++i) info->AddSkill(SkillType::HematophagiaSkill);
  // A frame of zero length wakes the new component, which then subscribes, while no simulated time
  // passes.
  e.step_frame(0);
  SkillBase* skill = info->SkillDic.at(SkillType::HematophagiaSkill).get();
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(info->game_object().get_all_in_children<SkillBase>(true).size(), 1u);
  // The first acquisition leaves the share at 0.2. The second and the third multiply it by 1.2
  // each, giving 0.288, although the component has not woken yet when they act.
  EXPECT_NEAR(Param(skill, "percent"), 0.2 * 1.2 * 1.2, 1e-6);
  EXPECT_EQ(EventManager::ListenerCount(Events::EnemyDamaged.name), 1u)
      << "one subscription for one component";
}

TEST_F(SkillFramework, ASkillWakesAtTheNextFrameAndAGrowthBeforeThatActsAtOnce) {
  size_t before = EventManager::ListenerCount(Events::EnemyDamaged.name);
  info->AttackInterval = 1.5f;
  info->AddSkill(SkillType::DoubleDamageSkill);
  // Asked for twice on purpose: the first call attaches a component that waits for its first
  // frame, the second finds it there and grows it at once. The interval goes from 1.5 to 1.35 here
  // and to 1.215 after the frame.
  info->AddSkill(SkillType::AttackSpeedPlusSkill);
  info->AddSkill(SkillType::AttackSpeedPlusSkill);
  EXPECT_EQ(EventManager::ListenerCount(Events::EnemyDamaged.name), before)
      << "not subscribed during AddSkill";
  EXPECT_FLOAT_EQ(info->AttackInterval, 1.5f * 0.9f) << "only the growth has acted";
  e.step_frame(0);
  EXPECT_EQ(EventManager::ListenerCount(Events::EnemyDamaged.name), before + 1);
  EXPECT_FLOAT_EQ(info->AttackInterval, 1.5f * 0.9f * 0.9f) << "then the first enabling";
}

TEST_F(SkillFramework, SkillsRemoveExactlyTheirOwnSubscriptionsWhenTheyGo) {
  Give(SkillType::DoubleDamageSkill);
  Give(SkillType::ParryDamageSkill);
  info->AddSkill(SkillType::SlowSkill);  // destroyed before it ever wakes: it has nothing to remove
  // Another listener of the same events stays.
  struct Ear : engine::Component {
    void Hit(EnemyInformation*) {}
    void Hurt(float) {}
  };
  Ear& ear = listener<Ear>();
  EventManager::AddEvent(Events::EnemyDamaged, &ear, &Ear::Hit);
  EventManager::AddEvent(Events::PlayerDamaged, &ear, &Ear::Hurt);
  // From here on info points at an object that is going away, so the rest of the test reads only
  // the event tables. The removal is complete after the next frame.
  e.destroy(info->game_object());
  e.step_frame(0);
  EXPECT_EQ(EventManager::ListenerCount(Events::EnemyDamaged.name), 1u);
  EXPECT_EQ(EventManager::ListenerCount(Events::PlayerDamaged.name), 1u);
  // A count of one would also fit if the wrong listener had been removed; the owner's id proves
  // that the one left is the Ear.
  EXPECT_EQ(EventManager::Listeners(Events::EnemyDamaged.name).at(0).owner_id, ear.instance_id());
}

// The execution kills an enemy a hit left alive; only the skills acquired after it see the kill.
TEST_F(SkillFramework, TheOrderOfAcquisitionDecidesWhetherALaterSkillSeesAnExecution) {
  struct Case {
    std::vector<SkillType> order;
    float max_blood_after;
    size_t drops;
  };
  // The hit leaves 5 of 100, low enough for the execution. With BeheadedSkill first, its blow
  // lands before the other two handlers run, so they find a dead enemy: one bag, and full health
  // goes from 20 to 21. With it last, they have already seen a living enemy, and the blow itself
  // does not call them again.
  const Case cases[] = {
      {{SkillType::BeheadedSkill, SkillType::DropBloodBagSkill, SkillType::MaxBloodAddSkill}, 21, 1},
      {{SkillType::DropBloodBagSkill, SkillType::MaxBloodAddSkill, SkillType::BeheadedSkill}, 20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.order[0]));
    NewLead();
    // Props belong to the manager and outlive the lead animal, so a bag from the first case would
    // be counted in the second.
    PropManager::instance->PropDic.clear();
    for (SkillType k : c.order) Give(k);
    SetParam(info->SkillDic.at(SkillType::DropBloodBagSkill).get(), "DropProbability", 1);
    EnemyInformation* enemy = Enemy(100, 15);
    enemy->AddDamage(10);
    EXPECT_LE(enemy->bloodvolume, 0) << "executed";
    EXPECT_FLOAT_EQ(info->MaxBlood, c.max_blood_after);
    EXPECT_EQ(PropManager::instance->PropDic.size(), c.drops) << "the health bag";
  }
}

TEST_F(SkillFramework, TheChanceTestPassesAtOrBelowItsProbabilityOnTheSeededGenerator) {
  SkillBase* skill = Give(SkillType::DoubleDamageSkill);
  struct Case {
    double p, draw;
    bool extra;
  };
  // The comparison includes equality: 0.3 passes at 0.3 and fails at 0.30001. A probability of 1
  // passes even the draw of 1, and one above 1 works the same way.
  const Case cases[] = {{0.3, 0.3, true}, {0.3, 0.30001, false}, {0.3, 0, true},
                        {0.3, 1, false},  {1, 1, true},          {1.2, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "p " << c.p << " draw " << c.draw);
    SetParam(skill, "percent", c.p);
    EnemyInformation* enemy = Enemy(1000);
    e.random().force(c.draw);
    enemy->AddDamage(10);
    EXPECT_FLOAT_EQ(enemy->bloodvolume, c.extra ? 1000 - 10 - info->AttackDamage : 990);
    EXPECT_FALSE(e.random().has_forced()) << "one draw per test";
  }
}

// Hits on a crowd by a lead animal with four chancy skills, in an engine of its own.
class ChancyRun : public SkillFixture {
 public:
  // GoogleTest declares this pure virtual, so a fixture built by hand needs a body for it. The
  // work is in Play, which has to call SetUp itself because no test runner does.
  void TestBody() override {}
  std::vector<float> Play() {
    SetUp();
    // Seeding comes after SetUp, so nothing drawn while the scene loads can shift the sequence.
    e.random().seed(77);
    for (SkillType k : {SkillType::DoubleDamageSkill, SkillType::DizzinessSkill, SkillType::DOTDamageSkill,
                        SkillType::TrackBulletSkill})
      Give(k);
    std::vector<EnemyInformation*> enemies;
    // The raw pointers are read after five seconds of steps, so the enemies need health to spare:
    // a killed one is removed 4 s after its death.
    for (int i = 0; i < 20; ++i) enemies.push_back(Enemy(200));
    for (int round = 0; round < 5; ++round) {
      for (auto* enemy : enemies) enemy->AddDamage(7);
      step(1);
    }
    // Health records the second strikes, burns and homing shots; NeedTimeToDo records the stuns.
    // The floats are compared exactly, so a single different draw that changes either shows up.
    std::vector<float> state;
    for (auto* enemy : enemies) {
      state.push_back(enemy->bloodvolume);
      state.push_back(enemy->NeedTimeToDo);
    }
    return state;
  }
};

TEST(SkillRuns, ASeededRunOfChancySkillsRepeats) {
  // The temporary run is destroyed at the end of this statement, so the first engine is gone
  // before the second is made.
  std::vector<float> first = std::make_unique<ChancyRun>()->Play();
  EXPECT_EQ(first, std::make_unique<ChancyRun>()->Play());
}

TEST_F(SkillFramework, TheConsoleGivesAKindAndShowsEverySkillsParameters) {
  std::ostringstream out, err;
  engine::Console console(e, out, err);
  ASSERT_TRUE(console.run_line("call Information.AddSkill(16)")) << err.str();
  // Kind 0 gets an entry in the table but no component, which the dump shows as null.
  ASSERT_TRUE(console.run_line("call Information.AddSkill(0)")) << err.str();
  ASSERT_TRUE(console.run_line("step 0.1")) << err.str();
  // Drops the output of the earlier commands, so the search below sees the dump alone.
  out.str("");
  ASSERT_TRUE(console.run_line("dump Information")) << err.str();
  EXPECT_NE(out.str().find(R"("SkillDic": {"0": null, "16": {"type": "DoubleDamageSkill", "percent": 0.3)"),
            std::string::npos)
      << out.str();
}

}  // namespace

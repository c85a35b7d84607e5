// Enemy health, hits, stuns, slows and death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_fixture.h"
#include "game/core/EventNames.h"
#include "game/core/UIManager.h"

namespace {

// What the hit's listeners saw, in order.
struct HitLog : engine::Component {
  // One list holds both kinds of event, so a test can check their order as well as their number.
  std::vector<std::string> seen;
  std::vector<float> ratios;
  void Damaged(EnemyInformation* i) {
    // The flag is read at the moment of the call, which is how the log can show whether the stun
    // had already begun. The cast to int drops the fraction, so 150.0 is logged as "150" and the
    // expected strings stay short.
    seen.push_back("EnemyDamaged blood=" + std::to_string(int(i->bloodvolume)) +
                   (i->CanDoAnyThing ? " acting" : " stunned"));
  }
  void Boss(float ratio) {
    seen.push_back("BossBloodChange");
    ratios.push_back(ratio);
  }
};

// Every test starts with one walker at the origin that has been through a frame. The listeners are
// registered before it spawns, so the log misses nothing the walker announces.
class EnemyStats : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    EventManager::AddEvent(Events::EnemyDamaged, &log, &HitLog::Damaged);
    EventManager::AddEvent(Events::BossBloodChange, &log, &HitLog::Boss);
    enemy = Spawn("TestWalker", {0, 0, 0});
    // A frame of zero length lets the new enemy start without any game time passing, so timers
    // measured later begin from zero.
    e.step_frame(0);
  }
  HitLog log;
  EnemyInformation* enemy = nullptr;
};

TEST_F(EnemyStats, AHitIsAnnouncedBeforeItsStunAndABossBarFollows) {
  enemy->IsBoss = true;
  // With 200 as the full health, the hit of 50 leaves 150, and the boss bar is told 150 / 200 =
  // 0.75.
  enemy->RefreshBlood(200);
  enemy->AddDamage(50);
  ASSERT_EQ(log.seen.size(), 2u);
  EXPECT_EQ(log.seen[0], "EnemyDamaged blood=150 acting") << "listeners run before the stun";
  EXPECT_EQ(log.seen[1], "BossBloodChange");
  EXPECT_FLOAT_EQ(log.ratios[0], 0.75f);
  EXPECT_FALSE(enemy->CanDoAnyThing);
  EXPECT_EQ(Anim(enemy)->current_state(), "Hit");
  EXPECT_EQ(Move(enemy)->GetTarget().get(), lead) << "a hit turns it on the lead animal";

  // 150 - 200 leaves -50, and -50 / 200 = -0.25: the ratio is passed on without being clamped. The
  // log grows from 2 to 3 because only the bar's event is added.
  enemy->ExtraDamage(200);  // secondary: no announcement, but the boss bar still moves, below 0
  EXPECT_EQ(log.seen.size(), 3u);
  EXPECT_FLOAT_EQ(log.ratios[1], -0.25f);
}

TEST_F(EnemyStats, ACreatureHitInTheFrameItCameInTurnsOnTheLeadAnimal) {
  EnemyInformation* fresh = Spawn("TestFlyer", {3, 2, 0});
  // No frame runs between the spawn and this hit, unlike for the walker from SetUp, so the
  // creature is struck before its first update. Its target is checked one frame later.
  fresh->AddDamage(1);
  e.step_frame(1.0f / 60);
  EXPECT_EQ(Move(fresh)->GetTarget().get(), lead);
}

TEST_F(EnemyStats, AKillCountsInFullOnceAndTheEnemyDiesOnce) {
  enemy->RefreshBlood(10);
  float dealt = info->AllDamage;
  int exp = info->Exp, level = info->LV;
  // The hit is larger than the 10 health left, yet all 15 count towards AllDamage, not just the 10
  // that were needed.
  enemy->AddDamage(15);
  enemy->AddDamage(15);  // the same frame: ignored
  EXPECT_FLOAT_EQ(info->AllDamage - dealt, 15);
  EXPECT_EQ(log.seen.size(), 1u);
  e.step_frame(1.0f / 60);
  EXPECT_TRUE(enemy->IsDead);
  EXPECT_EQ(Anim(enemy)->current_state(), "Die");
  EXPECT_EQ(info->KillEnemyNum, 1);
  // Either value may be the one that moves: a payment that crosses a level threshold raises LV and
  // leaves a remainder in Exp, which could happen to equal the old number.
  EXPECT_TRUE(info->Exp != exp || info->LV != level) << "experience paid at the moment of death";
  int after_kill = info->Exp;
  // The body is still in the scene during this second, so a death that was counted or paid again
  // on later frames would show here.
  step(1);
  EXPECT_EQ(info->KillEnemyNum, 1);
  EXPECT_EQ(info->Exp, after_kill);
}

TEST_F(EnemyStats, ABossDeathOpensTheAwardScreenOnce) {
  enemy->IsBoss = true;
  enemy->AddDamage(1000);
  e.step_frame(1.0f / 60);
  EXPECT_TRUE(UIManager::instance->IsOpen("AwardViewUI"));
  // Closing the screen is what makes a second opening visible; left open, it would pass for the
  // first one.
  UIManager::instance->Close("AwardViewUI");
  step(1);
  EXPECT_FALSE(UIManager::instance->IsOpen("AwardViewUI")) << "Dead runs every frame, the award once";
}

TEST_F(EnemyStats, TheDeadAreRemovedFourSecondsLaterAndLeaveTheRegistry) {
  Registry()->AddEnemy(enemy->game_object());
  int count = Registry()->EnemyNum;
  // The reference turns false once the object is destroyed, so it can still be asked after the raw
  // enemy pointer has gone stale.
  engine::Ref<engine::GameObject> body = enemy->game_object().ref();
  enemy->AddDamage(1000);
  // 3.9 seconds, then 0.2 more, puts the four-second removal between the two groups of checks.
  step(3.9f);
  ASSERT_TRUE(body);
  EXPECT_EQ(Registry()->EnemyNum, count);
  // This enemy is the registry's one entry, so the random pick has a single possible answer.
  EXPECT_EQ(Registry()->RandomGetEnemy(), body.get()) << "the dying still count as live";
  step(0.2f);
  EXPECT_FALSE(body);
  EXPECT_EQ(Registry()->EnemyNum, count - 1);
  EXPECT_TRUE(Registry()->EnemyDic.empty());
}

TEST_F(EnemyStats, ACreatureThatFallsIntoAPitLeavesTheLevelAndTheRegistry) {
  engine::Ref<engine::GameObject> standing = enemy->game_object().ref();
  Registry()->AddEnemy(enemy->game_object());
  for (int dic : {1, -1}) {
    SCOPED_TRACE(dic > 0 ? "normal" : "flipped");
    Gravity(dic);  // no floor anywhere: it falls the way gravity pulls
    int count = Registry()->EnemyNum;
    // The start height follows the direction, +15 for normal and -15 for flipped gravity, so in
    // both cases the creature has to fall through the height of the level before it leaves.
    EnemyInformation* faller = Spawn("TestWalker", {-100, 15.0f * float(dic), 0});  // past the floors
    Registry()->AddEnemy(faller->game_object());
    engine::Ref<engine::GameObject> body = faller->game_object().ref();
    int kills = info->KillEnemyNum;
    step(4);
    EXPECT_FALSE(body) << "gone once it has fallen out of the level";
    EXPECT_EQ(Registry()->EnemyNum, count);
    // The one entry left is the walker from SetUp, registered before the loop.
    EXPECT_EQ(Registry()->EnemyDic.size(), 1u);
    EXPECT_EQ(info->KillEnemyNum, kills) << "a fall is no kill";
  }
  EXPECT_TRUE(standing) << "one that does not fall stays";
}

TEST_F(EnemyStats, StunsRunOnGameTimeDividedBySizeAndNeverShorten) {
  struct Case {
    float scale, running, hit_stun, expect;
  };
  // A size of 2 halves the stun, 1.5 / 2 = 0.75. With 3 seconds already running, a new stun of 1.5
  // changes nothing and 3 remains. The last case, with a stun of 1, goes through ExtraDamage.
  for (Case c : {Case{1, 0, 1.5f, 1.5f}, Case{2, 0, 1.5f, 0.75f}, Case{1, 3, 1.5f, 3}, Case{1, 0, 1, 1}}) {
    EnemyInformation* i = Spawn("TestWalker", {0, 5, 0});
    e.step_frame(0);
    i->transform().set_local_scale({c.scale, c.scale, c.scale});
    if (c.running > 0) i->SetNotDoAnyThing(c.running);
    // The expected stun also selects the kind of hit: 1.5 means AddDamage, anything else
    // ExtraDamage. 1.5 is exact in binary, so comparing floats with == works here.
    if (c.hit_stun == 1.5f) i->AddDamage(1); else i->ExtraDamage(1);
    EXPECT_FLOAT_EQ(i->NeedTimeToDo, c.expect) << "scale " << c.scale << " running " << c.running;
  }
  enemy->AddDamage(1);
  e.time().time_scale = 0;
  step(5);
  EXPECT_FALSE(enemy->CanDoAnyThing) << "game time stands still";
  e.time().time_scale = 1;
  // The five frozen seconds took nothing off the 1.5 second stun: it still holds after 1.4 seconds
  // of game time and is over after 1.6.
  step(1.4f);
  EXPECT_FALSE(enemy->CanDoAnyThing);
  step(0.2f);
  EXPECT_TRUE(enemy->CanDoAnyThing);
  EXPECT_TRUE(enemy->CanDo());
}

TEST_F(EnemyStats, ASlowWearsOffOnlyWhileStunned) {
  AIMove* move = Move(enemy);
  enemy->SlowDown(0.5f, 1);
  EXPECT_FLOAT_EQ(move->Speed, 1.5f);
  EXPECT_FLOAT_EQ(Anim(enemy)->speed, 0.5f);
  step(3);
  EXPECT_FLOAT_EQ(move->Speed, 1.5f) << "acting: the slow does not wear off";
  // The new factor applies to the top speed of 3, not to the slowed 1.5, so the speed becomes 3 *
  // 0.25 = 0.75.
  enemy->SlowDown(0.25f, 1);  // a second slow keeps the slowed playback speed to go back to
  EXPECT_FLOAT_EQ(enemy->BeforeAniSpeed, 0.5f);
  // The stun outlasts the one-second slow, so the slow can count down to its end: still there
  // after 0.9 seconds, gone after 1.1.
  enemy->SetNotDoAnyThing(5);
  step(0.9f);
  EXPECT_FLOAT_EQ(move->Speed, 0.75f);
  step(0.2f);
  EXPECT_FLOAT_EQ(move->Speed, 3) << "back to MaxSpeed";
  // Playback returns to the 0.5 remembered by the second slow, while movement returns to its full
  // speed.
  EXPECT_FLOAT_EQ(Anim(enemy)->speed, 0.5f);
}

TEST_F(EnemyStats, TheSkillThatHitsEveryEnemyDealsOrdinaryHits) {
  EnemyInformation* other = Spawn("TestFlyer", {3, 3, 0});
  e.step_frame(0);
  EventManager::DispatchEvent(Events::DamageToAllEnemy, 7.0f);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 93);
  EXPECT_FLOAT_EQ(other->bloodvolume, 93);
  EXPECT_EQ(log.seen.size(), 2u);
  e.destroy(other->game_object());
  // The frame lets the destruction take effect before the next dispatch. After that, one listening
  // enemy adds one entry, from 2 to 3.
  e.step_frame(0);
  EventManager::DispatchEvent(Events::DamageToAllEnemy, 7.0f);
  EXPECT_EQ(log.seen.size(), 3u) << "a destroyed enemy no longer listens";
}

}  // namespace

// The props skills drop: their one-second ticks, whom they look for and how far, what they do and
// when they go.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../enemies/enemy_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/world/PropManager.h"
#include "game/world/PropTrigger.h"

namespace {

class Props : public EnemyFixture {
 protected:
  // Attack damage is fixed at 10 so that a hit can be read off the health: an enemy at 100 shows
  // 90 after one hit and 80 after two.
  void SetUp() override {
    EnemyFixture::SetUp();
    info->AttackDamage = 10;
  }

  // A prop made in code at x along the floor line, registered as the game registers one.
  PropTrigger* Prop(float x, 目标对象 target, 生效类型 type, float radius, int id, int duration) {
    engine::GameObject& o = e.create_object("Prop");
    o.transform().set_position({x, 0, 0});
    auto* p = o.add<PropTrigger>();
    p->Target = target;
    p->OperantType = type;
    p->生效半径 = radius;
    p->PropID = id;
    p->Duration = duration;
    // Registered after its fields are filled in. This puts the prop into PropDic, which the
    // manager ticks and Registered() counts.
    PropManager::instance->AddProp(p);
    return p;
  }
  EnemyInformation* EnemyAt(float x) {
    EnemyInformation* enemy = Spawn("TestFlyer", {x, 0, 0});  // a box of 0.8 that does not fall
    e.step_frame(0);
    return enemy;
  }
  // The manager's tick, and the end of the frame it falls in.
  void Tick(int n = 1) {
    // Ticks are called by hand, and the frame after each has zero length. A destroyed prop
    // therefore reads as empty through its Ref right after Tick(), while no game time passes
    // towards the manager's own one-second tick.
    for (int i = 0; i < n; ++i) {
      PropManager::instance->PropOperant();
      e.step_frame(0);
    }
  }
  // Counts entries, not living props: the entry of a prop that has gone stays in PropDic until the
  // following tick.
  size_t Registered() const { return PropManager::instance->PropDic.size(); }
};

TEST_F(Props, AnInstantMineGoesOffWhenItsTicksRunOutOrVanishesThen) {
  // Held as a Ref because the mine is destroyed during the test; a plain pointer would dangle
  // where the Ref reads as empty. With a duration of 3, ticks 1 and 2 do nothing and tick 3 takes
  // 100 to 90.
  engine::Ref<PropTrigger> mine = Prop(0, 目标对象::Enemy, 生效类型::瞬时, 1.5f, 3, 3)->ref<PropTrigger>();
  engine::Ref<PropTrigger> dud = Prop(50, 目标对象::Enemy, 生效类型::瞬时, 1.5f, 3, 3)->ref<PropTrigger>();
  EnemyInformation* enemy = EnemyAt(1);
  Tick(2);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 100) << "an instant prop waits for its last tick";
  ASSERT_TRUE(mine.get() && dud.get());
  Tick();
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 90);
  EXPECT_FALSE(mine.get());
  EXPECT_FALSE(dud.get()) << "gone on its last tick with nobody in reach";
  EXPECT_EQ(Registered(), 2u) << "forgotten on the next tick";
  Tick();
  EXPECT_EQ(Registered(), 0u);
}

TEST_F(Props, ADamageAreaHitsEveryTickForItsDurationThenGoes) {
  engine::Ref<PropTrigger> area = Prop(0, 目标对象::Enemy, 生效类型::持续, 2, 2, 5)->ref<PropTrigger>();
  EnemyInformation* a = EnemyAt(-1);
  EnemyInformation* b = EnemyAt(1.5f);
  // Both enemies stand within the radius of 2, so each loses 10 on every tick: 90, 80, 70, 60, 50.
  // The extra tick after the loop must leave the 50 alone and clear the entry.
  for (int tick = 1; tick <= 5; ++tick) {
    Tick();
    EXPECT_FLOAT_EQ(a->bloodvolume, 100 - 10 * tick);
    EXPECT_FLOAT_EQ(b->bloodvolume, 100 - 10 * tick);
  }
  EXPECT_FALSE(area.get());
  Tick();
  EXPECT_FLOAT_EQ(a->bloodvolume, 50);
  EXPECT_EQ(Registered(), 0u);
}

TEST_F(Props, ABagWaitsForTheLeadAnimalAndGoesWhenTaken) {
  // A duration of -1 means no end, unlike the counted durations above, so a hundred ticks leave
  // the bag lying.
  engine::Ref<PropTrigger> bag = Prop(0, 目标对象::MainPlayer, 生效类型::持续, 1, 1, -1)->ref<PropTrigger>();
  EnemyAt(0.5f);  // enemies do not take it
  info->bloodvolume = 5;
  Tick(100);
  EXPECT_TRUE(bag.get()) << "a bag without an end lies until the level does";
  EXPECT_FLOAT_EQ(info->bloodvolume, 5);
  lead->transform().set_position({0.5f, 0, 0});
  // The physics step comes between the move and the tick, so the tick looks for the lead animal at
  // 0.5, inside the bag's radius of 1.
  PhysicsStep();
  Tick();
  EXPECT_FLOAT_EQ(info->bloodvolume, 15);
  EXPECT_FALSE(bag.get());
  EXPECT_EQ(Registered(), 1u);
  Tick();
  EXPECT_EQ(Registered(), 0u);
  EXPECT_FLOAT_EQ(info->bloodvolume, 15) << "taken once";
}

TEST_F(Props, AnExperienceBagPaysTenForEachWholeStepOfDifficulty) {
  // The fraction is dropped before multiplying: 2.7 gives 2 whole steps and 2 * 10 = 20, where
  // rounding would give 30 and the plain product 27.
  info->GameDifficulty = 2.7f;
  info->Exp = 0;
  Prop(100, 目标对象::MainPlayer, 生效类型::持续, 1, 4, -1);
  PhysicsStep();
  Tick();
  EXPECT_EQ(info->Exp, 20);
}

TEST_F(Props, TheReachIsTheRadiusToTheTargetsOwnVolumeOnItsLayerOnly) {
  struct Case {
    const char* what;
    float enemy_x;  // the enemy's centre; its box reaches 0.4 either side
    bool hit;
  };
  // With a radius of 1.5, the first box starts at 1.8 - 0.4 = 1.4 and is hit although its centre
  // is out of reach; the second starts at 2.0 - 0.4 = 1.6 and is missed.
  const Case cases[] = {
      {"box edge inside the radius", 1.8f, true},
      {"box edge outside the radius", 2.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case's index in the array spaces the cases 20 apart, at 200 and 220, so neither mine
    // reaches the other's enemy. The loop variable must stay a reference for this subtraction to
    // work.
    float x = 200 + 20 * float(&c - cases);
    Prop(x, 目标对象::Enemy, 生效类型::瞬时, 1.5f, 3, 1);
    EnemyInformation* enemy = EnemyAt(x + c.enemy_x);
    Tick();
    EXPECT_EQ(enemy->bloodvolume < 100, c.hit);
  }
  lead->transform().set_position({300, 0, 0});
  PhysicsStep();
  Prop(300, 目标对象::Enemy, 生效类型::瞬时, 1.5f, 3, 1);
  float health = info->bloodvolume;
  Tick();
  EXPECT_FLOAT_EQ(info->bloodvolume, health) << "a mine does not go off for the lead animal";
}

TEST_F(Props, TheTickRunsOnceASecondOfGameTimeAndTheNextLevelForgetsEveryProp) {
  Prop(0, 目标对象::Enemy, 生效类型::持续, 2, 2, -1);
  EnemyInformation* enemy = EnemyAt(0);
  // No Tick() here: the engine's own clock drives the manager. Ten seconds at scale 0 bring no
  // tick, then three at scale 1 bring three, so 100 - 3 * 10 = 70.
  e.time().time_scale = 0;
  step(10);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 100);
  e.time().time_scale = 1;
  step(3);
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 70);
  load("1");
  EXPECT_EQ(Registered(), 0u);
}

TEST_F(Props, TheFiveRecordsMakeTheirPropsWhereAsked) {
  for (int id = 1; id <= 5; ++id) {
    SCOPED_TRACE(id);
    PropManager::instance->MadeProp(id, {float(10 * id), 1, 0}, engine::Quat{});
  }
  ASSERT_EQ(Registered(), 5u);
  int id = 1;
  // Walks the dictionary with id counting up beside it, so the entries must come in the order the
  // props were made. The position confirms the match: record 3 lies at x = 30.
  for (auto& [key, ref] : PropManager::instance->PropDic) {
    PropTrigger* p = ref.get();
    ASSERT_TRUE(p);
    EXPECT_EQ(key, p->instance_id());
    EXPECT_EQ(p->PropID, id);
    EXPECT_FLOAT_EQ(p->transform().position().x, float(10 * id));
    EXPECT_GT(p->生效半径, 0);
    ++id;
  }
}

TEST_F(Props, EveryPropShowsItsArtInFrontOfTheCameraInBothGravities) {
  for (const char* level : {"1", "1Opposite"}) {
    SCOPED_TRACE(level);
    load(level);
    engine::Camera* camera = engine::Camera::main_camera(e);
    ASSERT_TRUE(camera);
    engine::Vec3 at = camera->transform().position();
    // Spreads the five props two units apart around the camera's centre, from -4 for id 1 to +4
    // for id 5, so that all are in view.
    for (int id = 1; id <= 5; ++id)
      PropManager::instance->MadeProp(id, {at.x + float(id - 3) * 2, at.y, 0}, engine::Quat{});
    e.step_frame(0);
    std::set<std::string> seen;
    for (const engine::CameraPass& pass : engine::build_camera_passes(e, {1920, 1080}))
      for (const engine::SpriteDraw& s : pass.sprites) seen.insert(s.sprite);
    for (const char* art : {"BloodBag", "DamageArea", "LandMine", "ExpBag", "BigLandMine"})
      EXPECT_TRUE(seen.count(std::string("Image/Props/") + art)) << art;
  }
}

}  // namespace

// Enemy attacks: the trigger that switches to the attack mode and back, the strike at the animation's
// event, the per-enemy pool, enemy bullets, and the homing bullet.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "engine/physics/physics.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Trace.h"

namespace {

// Runs enemy attacks frame by frame and reads the result from the blood of the lead animal or the
// enemy. The Reach trigger puts AIMove into attack mode, the Attack animation calls
// AddDamageToPlayer half-way through, and that takes a strike or bullet object from the enemy's
// BulletPoor or makes one, to be put back later. Trace works the other way, against enemies in the
// registry. Set-up raises the lead animal's blood to 1000 so that several blows can be read as
// plain differences.
class EnemyAttacks : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    info->MaxBlood = info->bloodvolume = 1000;
  }
};

TEST_F(EnemyAttacks, TheLeadAnimalInReachStartsTheAttackAndLeavingEndsIt) {
  EnemyInformation* enemy = Spawn("TestWalker", {0, 0, 0});
  enemy->game_object().get<engine::Rigidbody>()->use_gravity = false;
  Strike(enemy)->Damage = 4;
  e.step_frame(0);
  AIMove* m = Move(enemy);
  // Reach is 2.5 wide, so it extends 1.25 to each side and x = -1 lies within it.
  lead->transform().set_position({-1, 0, 0});
  step(0.1f);
  EXPECT_FALSE(m->AICt);
  EXPECT_EQ(m->LastAniName, "Attack");
  EXPECT_EQ(Anim(enemy)->current_state(), "Attack");
  EXPECT_EQ(m->GetTarget().get(), lead);
  EXPECT_EQ(m->NowForWard, -1) << "turned to the lead animal";
  EXPECT_FLOAT_EQ(info->bloodvolume, 1000) << "no blow before the animation's event";
  // 0.1 + 0.45 = 0.55 s is just past the event at 0.5 s; another second reaches 1.55 s, past the
  // looped state's next event at 1.5 s, so 1000 goes to 996 and then 992.
  step(0.45f);
  EXPECT_FLOAT_EQ(info->bloodvolume, 996) << "the blow lands at the event, half-way through";
  step(1);
  EXPECT_FLOAT_EQ(info->bloodvolume, 992) << "one blow a pass";

  lead->transform().set_position({40, 0, 0});
  // Its route is renewed once a second; until then it may still walk the old one, which way depends
  // on the random hop it made when the attack ended.
  step(1.1f);
  EXPECT_TRUE(m->AICt);
  EXPECT_EQ(m->LastAniName, "Walk");
  EXPECT_EQ(m->NowForWard, 1) << "turned towards where the lead animal went";
  step(1);
  EXPECT_FLOAT_EQ(info->bloodvolume, 992);
}

TEST_F(EnemyAttacks, AStunnedEnemyDoesNotStartAnAttack) {
  EnemyInformation* enemy = Spawn("TestWalker", {0, 0, 0});
  enemy->game_object().get<engine::Rigidbody>()->use_gravity = false;
  e.step_frame(0);
  // The stun of 10 s far outlasts the 0.2 s that the lead animal spends in reach.
  enemy->SetNotDoAnyThing(10);
  lead->transform().set_position({1, 0, 0});
  step(0.2f);
  EXPECT_TRUE(Move(enemy)->AICt);
  EXPECT_NE(Anim(enemy)->current_state(), "Attack");
}

TEST_F(EnemyAttacks, MeleeEffectsComeFromThePoolAndGoBackAfterThreeSeconds) {
  EnemyInformation* enemy = Spawn("TestWalker", {0, 0, 0});
  e.step_frame(0);
  EnemyAttack粒子* s = Strike(enemy);
  s->Damage = 2;
  s->AddDamageToPlayer();
  engine::GameObject* first = e.find_object("TestStrike");
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(info->bloodvolume, 998);
  step(1);
  s->AddDamageToPlayer();  // under 3 s later: a second object
  EXPECT_TRUE(s->BulletPoor.empty());
  // 3.1 s after the first strike and 2.1 s after the second, only the first is due back; one
  // second later the second follows.
  step(2.1f);
  ASSERT_EQ(s->BulletPoor.size(), 1u);
  EXPECT_EQ(s->BulletPoor[0].get(), first);
  EXPECT_FALSE(first->active_self());
  step(1);
  ASSERT_EQ(s->BulletPoor.size(), 2u);
  s->AddDamageToPlayer();
  EXPECT_EQ(s->BulletPoor.size(), 1u) << "reused, not made anew";
  s->AddBullet(*s->BulletPoor[0]);
  EXPECT_EQ(s->BulletPoor.size(), 1u) << "an idle object is not pooled twice";
}

TEST_F(EnemyAttacks, StrikesAreMirroredUnderFlippedGravity) {
  Gravity(-1);
  EnemyInformation* enemy = Spawn("TestWalker", {0, 0, 0});
  enemy->game_object().get<engine::Rigidbody>()->use_gravity = false;
  e.step_frame(0);
  lead->transform().set_position({-10, 0, 0});
  EnemyAttack粒子* s = Strike(enemy);
  s->AddDamageToPlayer();
  engine::GameObject* fx = e.find_object("TestStrike");
  ASSERT_NE(fx, nullptr);
  EXPECT_NEAR(fx->transform().position().y, -0.25f, 1e-4f) << "the muzzle offset goes downwards";
  engine::Vec3 r = fx->transform().euler();
  // The half turn may show up on x or on z in Euler angles, so the two are summed.
  EXPECT_NEAR(std::abs(r.z) + std::abs(r.x), 180, 0.5f) << "upside down";
}

TEST_F(EnemyAttacks, ARangedBulletHurtsOnceOrStopsAtAnObstacle) {
  struct Case {
    bool wall;
    float hurt;
  };
  for (Case c : {Case{false, 6}, Case{true, 0}}) {
    SCOPED_TRACE(c.wall ? "wall in front" : "open way");
    lead->transform().set_position({6, 0, 0});
    EnemyInformation* enemy = Spawn("TestShooter", {0, 0, 0});
    enemy->game_object().get<engine::Rigidbody>()->use_gravity = false;
    engine::GameObject* wall = nullptr;
    if (c.wall) {
      wall = &Box("Wall", {3, 0, 0}, {0.5f, 4});
      wall->set_layer(e.layers().index("Obstacles"));
    }
    e.step_frame(0);
    EnemyAttack粒子* s = Strike(enemy);
    s->Damage = 6;
    // Blood carries over from the first case, which ends at 994, so each case measures its own
    // loss.
    float before = info->bloodvolume;
    s->AddDamageToPlayer();
    step(1);
    EXPECT_FLOAT_EQ(before - info->bloodvolume, c.hurt);
    ASSERT_EQ(s->BulletPoor.size(), 1u) << "the bullet went back to its pool";
    EXPECT_FALSE(s->BulletPoor[0]->active_self());
    engine::GameObject* reused = s->BulletPoor[0].get();
    s->AddDamageToPlayer();
    EXPECT_TRUE(s->BulletPoor.empty()) << "the next shot reuses it";
    EXPECT_TRUE(reused->active_self());
    // Put back by hand before any time passes, so this second bullet cannot hit and change the
    // next case.
    s->AddBullet(*reused);
    e.destroy(enemy->game_object());
    if (wall) e.destroy(*wall);
    step(0.5f);
  }
}

TEST_F(EnemyAttacks, HomingBulletsFindAnEnemyOrGo) {
  engine::GameObject& none = e.create_object("Homing");
  none.add<Trace>()->BulletSpeed = 10;
  e.step_frame(1.0f / 60);
  e.step_frame(0);
  EXPECT_EQ(e.find_object("Homing"), nullptr) << "no enemy registered: gone on its first frame";

  EnemyInformation* enemy = Spawn("TestFlyer", {0, 5, 0});
  // Spawn does not register the enemy, and a homing bullet picks its target from the registry.
  Registry()->AddEnemy(enemy->game_object());
  e.step_frame(0);
  enemy->SetNotDoAnyThing(100);  // hold it still
  engine::GameObject& shot = e.create_object("Homing");
  auto* trace = shot.add<Trace>();
  trace->BulletSpeed = 20;
  trace->Damage = 9;
  engine::Ref<engine::GameObject> alive = shot.ref();
  step(3);
  EXPECT_FALSE(alive) << "it reached the enemy";
  // The enemy starts with 100 here, not the table's 50, because Spawn does not go through the
  // factory: 100 - 9 = 91.
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 91);

  enemy->bloodvolume = 0;  // dying, not yet destroyed
  engine::GameObject& late = e.create_object("Homing");
  late.add<Trace>()->BulletSpeed = 20;
  late.get<Trace>()->Damage = 9;
  alive = late.ref();
  step(2);
  EXPECT_FALSE(alive);
  // Damage applied regardless would leave -9.
  EXPECT_FLOAT_EQ(enemy->bloodvolume, 0) << "a hit on the dying is ignored";
}

}  // namespace

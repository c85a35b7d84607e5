// Enemy path following: routes, way-points, walkers on x only, flyers in every axis, facing, and the
// attack mode's single hop.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_fixture.h"
#include "engine/physics/physics.h"

namespace {

// Steps enemies along routes and compares position, way-point index and facing with worked values.
// Some tests set a target and let AIMove ask for its own route once its first request is due;
// others hand a route straight to OnPathComplete, which removes that wait and makes a single fixed
// step measurable. Those single-step tests run a frame of zero length after the spawn, before they
// hand over the route.
class EnemyMove : public EnemyFixture {
 protected:
  engine::GameObject& Point(engine::Vec3 at) {
    engine::GameObject& p = e.create_object("Goal");
    p.transform().set_position(at);
    return p;
  }
  // Hands the enemy a route as the requester would.
  static void Route(AIMove* m, std::vector<engine::Vec3> points) {
    EnemyRoute r;
    r.error = false;
    r.vectorPath = std::move(points);
    m->OnPathComplete(r);
  }
};

TEST_F(EnemyMove, WalkersAndFlyersReachTheirTargetUnderEitherGravity) {
  struct Case {
    const char* kind;
    int dic;
  };
  for (Case c : {Case{"TestWalker", 1}, Case{"TestWalker", -1}, Case{"TestFlyer", 1}, Case{"TestFlyer", -1}}) {
    SCOPED_TRACE(std::string(c.kind) + (c.dic > 0 ? " normal" : " flipped"));
    Gravity(c.dic);
    bool walker = std::string(c.kind) == "TestWalker";
    // With normal gravity the floor's top is at -1 and its centre at -1.5; flipped, its lower face
    // is at 1 and its centre at 1.5. A walker's box is 0.8 high, so it rests at -0.6 or 0.6.
    float floor_y = -1.0f * float(c.dic);  // under the enemy's feet whichever way gravity points
    engine::GameObject& floor = Box("Floor", {0, floor_y - 0.5f * float(c.dic), 0}, {40, 1});
    floor.set_layer(e.layers().index("Obstacles"));
    EnemyInformation* enemy = Spawn(c.kind, {0, 0, 0});
    engine::GameObject& goal = Point({8, walker ? 0.0f : 3.0f * float(c.dic), 0});
    Move(enemy)->SetTareget(goal.ref());
    step(0.5f);
    EXPECT_FLOAT_EQ(enemy->transform().position().x, 0) << "no route before the first request";
    step(4);
    engine::Vec3 at = enemy->transform().position();
    // A walker's last way-point counts as reached from about 1 away, so it may stop that far short
    // of x = 8.
    EXPECT_NEAR(at.x, 8, 1.1f);
    if (walker) {
      EXPECT_NEAR(at.y, floor_y + 0.4f * float(c.dic), 0.1f) << "stands on the floor";
    } else {
      EXPECT_NEAR(at.y, 3.0f * float(c.dic), 0.6f) << "flies up to the goal";
    }
    EXPECT_NEAR(enemy->transform().euler().z, c.dic > 0 ? 0 : 180, 0.5f) << "upside down when flipped";
    EXPECT_EQ(Move(enemy)->NowForWard, 1);
    e.destroy(enemy->game_object());
    e.destroy(floor);
    e.destroy(goal);
    // Lets the destroyed objects go before the next case builds its own floor.
    e.step_frame(0);
  }
}

TEST_F(EnemyMove, WayPointsCountAsReachedWithinTheirDistanceWithoutAStep) {
  struct Case {
    const char* kind;
    float off;
    bool reached;
  };
  for (Case c : {Case{"TestFlyer", 0.45f, true}, Case{"TestFlyer", 0.55f, false}, Case{"TestWalker", 0.95f, true},
                 Case{"TestWalker", 1.05f, false}}) {
    SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.off));
    // Height 20 is above the fixture's ceiling, whose top is at 16, which keeps the enemy clear of
    // it.
    EnemyInformation* enemy = Spawn(c.kind, {0, 20, 0});
    engine::Rigidbody* body = enemy->game_object().get<engine::Rigidbody>();
    body->use_gravity = false;
    e.step_frame(0);
    AIMove* m = Move(enemy);
    Route(m, {{c.off, 20, 0}, {10, 20, 0}});
    // One fixed step either advances the index or moves the body, not both. The flyer's limit lies
    // between 0.45 and 0.55, the walker's between 0.95 and 1.05.
    e.step_frame(e.time().fixed_delta);
    EXPECT_EQ(m->currentWaypoint, c.reached ? 1 : 0);
    EXPECT_EQ(enemy->transform().position().x == 0, c.reached) << "a reached way-point costs the step";
    e.destroy(enemy->game_object());
    e.step_frame(0);
  }
}

TEST_F(EnemyMove, AWalkerOnASteepStretchCreepsAlongXOnly) {
  EnemyInformation* enemy = Spawn("TestWalker", {0, 20, 0});
  enemy->game_object().get<engine::Rigidbody>()->use_gravity = false;
  e.step_frame(0);
  AIMove* m = Move(enemy);
  Route(m, {{3, 24, 0}});  // u = (0.6, 0.8)
  e.step_frame(e.time().fixed_delta);
  engine::Vec3 at = enemy->transform().position();
  // Only the x part of the unit direction is used: speed 3 times 0.6 gives 1.8 a second, and the
  // 0.8 upwards is dropped.
  EXPECT_NEAR(at.x, 3 * 0.6f * e.time().fixed_delta, 1e-4f);
  EXPECT_FLOAT_EQ(at.y, 20);
  EXPECT_EQ(m->LastAniName, "Walk");
}

TEST_F(EnemyMove, FacingTurnsOnlyWhenTheWayChangesSide) {
  EnemyInformation* enemy = Spawn("TestFlyer", {0, 0, 0});
  e.step_frame(0);
  AIMove* m = Move(enemy);
  EXPECT_EQ(m->NowForWard, 0);
  m->SetDic(-1);
  EXPECT_EQ(m->NowForWard, 0) << "no facing yet, no turn";
  m->SetTareget(Point({0, 5, 0}).ref());
  EXPECT_EQ(m->NowForWard, 1) << "level with the target: faces +x";
  // Zero leaves the facing as it is, and of other values only the sign counts, so -0.5 turns it
  // fully to -1.
  m->SetDic(0);
  m->SetDic(2);
  EXPECT_EQ(m->NowForWard, 1);
  m->SetDic(-0.5f);
  EXPECT_EQ(m->NowForWard, -1);
  step(0.6f);
  EXPECT_NEAR(enemy->transform().forward().x, -1, 1e-3f) << "the turn takes 0.5 s";
}

TEST_F(EnemyMove, TheAttackModeHopsOnceAndThenHolds) {
  EnemyInformation* enemy = Spawn("TestFlyer", {0, 0, 0.5f});
  e.step_frame(0);
  AIMove* m = Move(enemy);
  engine::GameObject& goal = Point({5, 2, 0});
  m->SetTareget(goal.ref());
  Route(m, {{5, 2, 0}});
  m->AICt = false;
  m->LastAniName = "Attack";  // as the trigger leaves it
  e.random().force(0.75);
  e.step_frame(e.time().fixed_delta);
  engine::Vec3 hop = enemy->transform().position();
  EXPECT_FLOAT_EQ(hop.x, 0.75f);
  EXPECT_FLOAT_EQ(hop.y, 2) << "a flyer snaps to its target's height";
  EXPECT_FLOAT_EQ(hop.z, 0);
  step(0.5f);
  // Half a second on, x is unchanged: the hop is not repeated while AICt stays false.
  EXPECT_FLOAT_EQ(enemy->transform().position().x, hop.x);
  m->AICt = true;
  m->LastAniName = "Walk";
  step(0.1f);
  EXPECT_GT(enemy->transform().position().x, hop.x) << "chasing again";
}

TEST_F(EnemyMove, AStunnedEnemyNeitherMovesNorAsksAndThenGoesOn) {
  EnemyInformation* enemy = Spawn("TestFlyer", {0, 0, 0});
  e.step_frame(0);
  AIMove* m = Move(enemy);
  m->SetTareget(Point({9, 0, 0}).ref());
  step(1.2f);
  float x = enemy->transform().position().x;
  ASSERT_GT(x, 0);
  enemy->SetNotDoAnyThing(2);
  m->path.vectorPath.clear();  // a request made while stunned would bring a new route
  // 1.5 s lies within the 2 s stun; the next 1.5 s leave one second after it for a new request and
  // some movement.
  step(1.5f);
  EXPECT_FLOAT_EQ(enemy->transform().position().x, x);
  EXPECT_TRUE(m->path.vectorPath.empty());
  step(1.5f);
  EXPECT_GT(enemy->transform().position().x, x);
}

}  // namespace

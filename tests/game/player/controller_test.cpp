// The movement controller's own physics: run steps, glides, jumps, sprints, boosters, fire rate,
// and the upside-down frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../support/game_fixture.h"
#include "game/core/MainManager.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerManager.h"

namespace {

// A lead animal with just its statistics and controller, already in a running game. Tests call the
// controller directly or hold a button on the input manager, then step frames to see the motion.
class Movement : public GameFixture {
 protected:
  void SetUp() override {
    load("Start");
    // Without this flag the controller does not move the animal at all, as the test of the start
    // button shows.
    MainManager::instance->IsInGame = true;
    auto& lead = e.create_object("MainPlayer");
    e.dont_destroy_on_load(lead);
    // A quarter turn about y points the animal's forward along +x, the direction of the run.
    lead.transform().set_euler({0, 90, 0});
    info = lead.add<Information>();
    c = lead.add<Controller>();
    // Both references are set before the first frame, so code that starts in that frame can
    // already find the lead animal.
    PlayerManager::instance->MainPlayer = lead.ref();
    PlayerManager::instance->MainController = c->ref<Controller>();
    e.step_frame(0);  // starts
  }
  // One physics step of input and motion, as the input manager drives it.
  void physics_step(void (*input)(Controller&)) {
    input(*c);
    e.time().time_scale = 1;
    e.step_frame(e.time().fixed_delta);
  }
  Controller* c = nullptr;
  Information* info = nullptr;
};

TEST_F(Movement, RunningBuildsUpInStepsToTheTopSpeed) {
  std::vector<float> speeds;
  // 23 steps of 0.25 reach 5.75, and the three calls after that show the cap. No frames run in
  // between, so the changes come from Run alone.
  for (int i = 0; i < 26; ++i) {
    c->Run(1);
    speeds.push_back(c->Speed.x);
  }
  EXPECT_FLOAT_EQ(speeds[0], 0.25f) << "the first step from a standstill";
  for (int i = 0; i < 23; ++i) EXPECT_FLOAT_EQ(speeds[size_t(i)], 0.25f * float(i + 1));
  EXPECT_FLOAT_EQ(speeds[22], 5.75f);
  EXPECT_FLOAT_EQ(speeds[25], 5.75f) << "and stays at the top";
  c->Run(-1);
  EXPECT_FLOAT_EQ(c->Speed.x, 0) << "turning round stops first";
  EXPECT_EQ(c->Direction, -1);
  c->Run(-1);
  EXPECT_FLOAT_EQ(c->Speed.x, -0.25f) << "and builds up again the other way";
}

TEST_F(Movement, ReleasingOnTheGroundGlidesAndInTheAirStops) {
  c->Speed = {5.75f, 0, 0};
  // Matches the speed set above: 23 steps of 0.25 make 5.75, the state a full run would have left.
  c->SpeedAddNum = 23;
  c->StopRun();
  std::vector<float> glide;
  for (int i = 0; i < 14; ++i) {
    e.step_frame(e.time().fixed_delta);
    glide.push_back(c->Speed.x);
  }
  // The glide takes off 0.5 per physics step. 5.75 falls to 5.25 after one step and to 0.25 after
  // eleven; the twelfth overshoots to -0.25, and the thirteenth settles on 0 and ends the glide.
  EXPECT_FLOAT_EQ(glide[0], 5.25f);
  EXPECT_FLOAT_EQ(glide[10], 0.25f);
  EXPECT_FLOAT_EQ(glide[11], -0.25f) << "one step past zero";
  EXPECT_FLOAT_EQ(glide[12], 0);
  EXPECT_FALSE(c->NeedSlowDown);
  // The vertical speed of 2 is what marks the animal as being in the air for StopRun.
  c->Speed = {3, 2, 0};
  c->StopRun();
  EXPECT_FLOAT_EQ(c->Speed.x, 0) << "in the air the sideways speed goes at once";
}

TEST_F(Movement, JumpsAreCountedAndBoostersNeedNone) {
  c->SetJumpNum(1);
  c->Jump();
  EXPECT_FLOAT_EQ(c->Speed.y, 16);
  EXPECT_EQ(c->JumpNum, 0);
  // Cleared so that a refused jump is visible: a jump that went through would set 16 again.
  c->Speed.y = 0;
  c->Jump();
  EXPECT_FLOAT_EQ(c->Speed.y, 0) << "no jump left";
  c->垂直加速();
  EXPECT_FLOAT_EQ(c->Speed.y, 16);
  // The booster gives the same 16 as a jump but leaves the count at 0 instead of taking it to -1.
  EXPECT_EQ(c->JumpNum, 0);
}

TEST_F(Movement, ASprintLastsHalfASecondAndReturnsToTheRunSpeed) {
  for (int i = 0; i < 12; ++i) c->Run(1);
  ASSERT_FLOAT_EQ(c->Speed.x, 3.0f);
  InputManager::instance->LeftDown = true;  // one direction still held
  c->Sprint();
  EXPECT_FLOAT_EQ(c->Speed.x, 13.75f);
  EXPECT_TRUE(c->IsSprint);
  // 0.49 seconds is just inside the half second and the next step goes just past it, where the
  // speed returns to the 3.0 held before the sprint.
  step(0.49f);
  EXPECT_FLOAT_EQ(c->Speed.x, 13.75f);
  step(0.03f);
  EXPECT_FLOAT_EQ(c->Speed.x, 3.0f);
  EXPECT_FALSE(c->IsSprint);
  InputManager::instance->LeftDown = false;
  c->Sprint();
  step(0.52f);
  EXPECT_FLOAT_EQ(c->Speed.x, 0) << "nothing held: the sprint ends standing";
}

TEST_F(Movement, ABoosterAgainstTheRunDoesNothing) {
  c->Direction = 1;
  // The push is opposite to Direction, so it is ignored. The same call along Direction gives the
  // sprint's speed without setting the sprint flag.
  c->水平加速(-1);
  EXPECT_FLOAT_EQ(c->Speed.x, 0);
  c->水平加速(1);
  EXPECT_FLOAT_EQ(c->Speed.x, 13.75f);
  EXPECT_FALSE(c->IsSprint);
}

TEST_F(Movement, UpsideDownAJumpGoesDownAndRunningRightGoesToNegativeX) {
  MainManager::instance->ChangeTimeDuc(-1);
  engine::Vec3 start = c->transform().position();
  c->G = -1;
  c->Direction = 1;
  // The speed is in the animal's own frame, where +16 is a jump upwards; turned over, it has to
  // lower the world y.
  c->Speed = {0, 16, 0};
  InputManager::instance->LeftDown = true;  // the right-hand button: Run(+1)
  e.step_frame(e.time().fixed_delta);
  engine::Vec3 now = c->transform().position();
  EXPECT_LT(now.y, start.y);
  EXPECT_LT(now.x, start.x);
}

TEST_F(Movement, GravityAddsUntilTheCapAndFallingOutReturnsToTheOrigin) {
  c->G = 1;
  step(2.0f);
  // The sign depends on the frame, so the size is compared. Gravity stops once the cap is reached,
  // so the last addition can carry the speed a little past 20, which the tolerance allows for.
  EXPECT_NEAR(std::fabs(c->Speed.y), 20.0f, 0.7f) << "gravity stops adding at SpeedYMax";
  c->transform().set_position({4, 25, 0});
  c->Speed = {};
  // With speed and gravity both zero, the move back to the origin can only be the rescue and not
  // ordinary motion.
  c->G = 0;
  e.step_frame(e.time().fixed_delta);
  EXPECT_EQ(c->transform().position(), (engine::Vec3{0, 0, 0}));
}

TEST_F(Movement, HeldFireShootsOncePerAttackInterval) {
  info->AttackInterval = 1.5f;
  int shots = 0;
  for (int i = 0; i < 300; ++i) {  // six seconds of physics steps
    // Counted before Fire is called, while the flag still tells whether this call will shoot. The
    // loop ends at six seconds, just before a fifth shot would be counted.
    if (c->CanFire) ++shots;
    c->Fire();
    e.step_frame(e.time().fixed_delta);
  }
  EXPECT_EQ(shots, 4) << "at 0, 1.5, 3 and 4.5 seconds";
}

TEST_F(Movement, NothingMovesBeforeThePlayerPressesStart) {
  MainManager::instance->IsInGame = false;
  c->Speed = {5, 0, 0};
  engine::Vec3 before = c->transform().position();
  step(0.5f);
  EXPECT_EQ(c->transform().position(), before);
}

TEST_F(Movement, RefreshGMessResetsForANewLevel) {
  // The fields are first given values that differ from the reset ones, so a field the reset forgot
  // would fail its check. The jump count is refilled from MaxJumpNum, here 3.
  c->Speed = {3, 4, 0};
  c->IsSprint = true;
  c->CanSprint = false;
  c->G = 1;
  info->MaxJumpNum = 3;
  c->RefreshGMess();
  EXPECT_EQ(c->Speed, (engine::Vec3{}));
  EXPECT_FALSE(c->IsSprint);
  EXPECT_TRUE(c->CanSprint);
  EXPECT_EQ(c->G, 0);
  EXPECT_EQ(c->JumpNum, 3);
  EXPECT_NEAR(c->transform().euler().y, 90, 1e-3f);
}

}  // namespace

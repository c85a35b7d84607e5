// Timers and waiting routines run on scaled game time and belong to their component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Checks timers and routines that an Owner component starts, moving time only with step_seconds
// and step_frame. The callbacks write to locals of the test by reference, and the tests read these
// after stepping to just before or just past a due time. Setting the time scale to zero separates
// timers on game time from unscaled ones.
class Owner : public engine::Component {};

class Timers : public ::testing::Test {
 protected:
  // Has to come before owner, whose initialiser already uses the engine.
  engine::Engine e;
  Owner* owner = e.create_object("o").add<Owner>();
};

TEST_F(Timers, AfterEveryAndCancel) {
  int once = 0, repeated = 0;
  owner->after(0.5f, [&] { ++once; });
  int id = owner->every(0.25f, [&] { ++repeated; });
  e.step_seconds(0.49f);
  EXPECT_EQ(once, 0);
  // Brings the total to 0.51 s: the single timer passes 0.5, and the repeating one has come due at
  // 0.25 and 0.5.
  e.step_seconds(0.02f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 2);
  owner->cancel(id);
  e.step_seconds(1.0f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 2);
}

TEST_F(Timers, ALongFrameRunsWhatFellDueInTheOrderItFellDue) {
  std::vector<std::string> ran;
  owner->after(0.7f, [&] { ran.push_back("after 0.7"); });
  owner->every(0.3f, [&] { ran.push_back("every 0.3"); });
  int doomed = owner->after(0.8f, [&] { ran.push_back("cancelled"); });
  owner->after(0.5f, [&] {
    ran.push_back("after 0.5");
    // The cancelled timer is due at 0.8, inside the same long frame, so cancelling must also work
    // on timers this frame has yet to run.
    owner->cancel(doomed);
    owner->after(0, [&] { ran.push_back("made at 0.5"); });
  });
  // One frame covers all due times, which are sorted as 0.3, 0.5, 0.6, 0.7 and 0.9; the repeating
  // timer runs three times in between the others.
  e.step_frame(1.0f);
  EXPECT_EQ(ran, (std::vector<std::string>{"every 0.3", "after 0.5", "every 0.3", "after 0.7", "every 0.3"}));
  e.step_frame(0.01f);
  EXPECT_EQ(ran.back(), "made at 0.5") << "a timer made while timers run waits for the next frame";
}

TEST_F(Timers, StandStillAtTimeScaleZero) {
  int fired = 0;
  owner->after(0.1f, [&] { ++fired; });
  bool routine_done = false;
  owner->start_routine(engine::Routine().wait(0.1f).then([&] { routine_done = true; }));
  e.time().time_scale = 0;
  e.step_seconds(10.0f);
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(routine_done);
  e.time().time_scale = 1;
  e.step_seconds(0.12f);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(routine_done);
}

TEST_F(Timers, UnscaledTimersRunWhileTheGameStandsStill) {
  int fired = 0;
  owner->after_unscaled(0.1f, [&] { ++fired; });
  e.time().time_scale = 0;
  e.step_seconds(0.2f);
  EXPECT_EQ(fired, 1);
}

TEST_F(Timers, DieWithTheirComponent) {
  int fired = 0;
  owner->every(0.1f, [&] { ++fired; });
  // Lies between the first due time, 0.1, and the second, 0.2, so exactly one run is expected.
  e.step_seconds(0.15f);
  EXPECT_EQ(fired, 1);
  e.destroy(owner->game_object());
  e.step_seconds(1.0f);
  EXPECT_EQ(fired, 1);
}

TEST_F(Timers, RoutineStepsRunInOrder) {
  std::vector<int> seen;
  bool gate = false;
  owner->start_routine(engine::Routine()
                           .then([&] { seen.push_back(1); })
                           .wait(0.2f)
                           .then([&] { seen.push_back(2); })
                           .wait_until([&] { return gate; })
                           .then([&] { seen.push_back(3); }));
  // The first step runs in this frame, and the routine then stops at the wait.
  e.step_frame(1.0f / 60);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  e.step_seconds(0.25f);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  // However long it waits, the routine cannot pass wait_until while gate is false. The condition
  // is asked again in later frames, so setting the variable is enough to release it.
  e.step_seconds(1.0f);
  EXPECT_EQ(seen.size(), 2u);
  gate = true;
  e.step_frame(1.0f / 60);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(Timers, DestroyAfterADelayUsesGameTime) {
  auto& doomed = e.create_object("doomed");
  auto ref = doomed.ref();
  // The two steps below reach 3.9 s, just short of the delay, and then 4.1 s, just past it.
  e.destroy(doomed, 4.0f);
  e.step_seconds(3.9f);
  EXPECT_TRUE(ref);
  e.step_seconds(0.2f);
  EXPECT_FALSE(ref);
}

}  // namespace

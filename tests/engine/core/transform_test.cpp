// Transforms with parents, scale and Euler degrees; the rotation tween takes the shortest way.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/tween_system.h"

namespace {

// Checks how transforms combine with their parents, how Euler angles and quaternions convert, and
// how a rotation tween moves over time. Vectors are compared axis by axis with a small tolerance,
// because rotation and scale bring rounding errors. The tween tests need an engine whose time is
// stepped past or partway through the tween's duration.
void expect_near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldPoseFollowsParents) {
  engine::Engine e;
  auto& parent = e.create_object("parent");
  parent.transform().set_local_position({10, 0, 0});
  parent.transform().set_local_euler({0, 0, 90});
  parent.transform().set_local_scale({2, 2, 2});
  auto& child = e.create_object("child", &parent.transform());
  child.transform().set_local_position({1, 0, 0});
  // Scale first, then rotation, then position: {1, 0, 0} times 2 is {2, 0, 0}, turned 90 degrees
  // about z it is {0, 2, 0}, and the parent's {10, 0, 0} makes {10, 2, 0}.
  expect_near(child.transform().position(), {10, 2, 0});
  child.transform().set_position({10, 0, 0});
  expect_near(child.transform().local_position(), {0, 0, 0});
  // Re-parenting keeps the world pose.
  child.transform().set_position({12, 3, 0});
  child.transform().set_parent(nullptr);
  expect_near(child.transform().position(), {12, 3, 0});
  // The child's own scale was 1 under a parent of 2. Without the parent it must hold the 2 itself
  // to keep its size in the world.
  expect_near(child.transform().local_scale(), {2, 2, 2});
}

TEST(Transform, EulerDegreesRoundTrip) {
  // The rotations are compared, not the angles, since different numbers can mean the same
  // rotation, such as 270 and -90 about one axis.
  for (engine::Vec3 d : {engine::Vec3{0, 90, 0}, engine::Vec3{0, 270, 180}, engine::Vec3{30, 45, 60},
                         engine::Vec3{0, 90, 180}}) {
    engine::Quat q = engine::Quat::euler(d);
    EXPECT_LT(engine::Quat::angle(q, engine::Quat::euler(q.to_euler())), 1e-2f);
  }
  // Heading 90 about the vertical axis turns local forward (+z) to world +x.
  expect_near(engine::Quat::euler({0, 90, 0}) * engine::Vec3{0, 0, 1}, {1, 0, 0});
}

TEST(RotationTween, ReachesTheTargetTheShortestWay) {
  engine::Engine e;
  auto& o = e.create_object("o");
  // From 350 to 10 is 20 degrees through 0, or 340 the other way. Halfway, the short way is near 0
  // or 360 and the long way near 180, which the range below tells apart.
  o.transform().set_local_euler({0, 350, 0});
  e.tweens().rotate_local(o, {0, 10, 0}, 0.5f, tween::Ease::Linear);
  e.step_seconds(0.25f);
  float mid = o.transform().local_euler().y;
  EXPECT_TRUE(mid > 355 || mid < 5) << "went the long way: " << mid;
  // Takes the total to 0.55 s, past the 0.5 s duration, so the tween has landed and is no longer
  // running.
  e.step_seconds(0.3f);
  EXPECT_NEAR(o.transform().local_euler().y, 10.0f, 1e-3f);
  EXPECT_FALSE(e.tweens().running(o));
}

// Turns started again and again (a creature pressed against the lead animal turns to it every
// step), turns stopped and objects destroyed mid-turn: each object keeps only its newest turn.
TEST(RotationTween, ANewTurnReplacesTheRunningOneAndAGoneObjectsTurnEnds) {
  engine::Engine e;
  auto& a = e.create_object("a");
  auto& b = e.create_object("b");
  auto& c = e.create_object("c");
  e.tweens().rotate_local(a, {0, 90, 0}, 0.5f, tween::Ease::Linear);
  e.tweens().rotate_local(b, {0, 90, 0}, 0.5f, tween::Ease::Linear);
  e.tweens().rotate_local(c, {0, 90, 0}, 0.5f, tween::Ease::Linear);
  for (int i = 0; i < 6; ++i) {
    e.tweens().rotate_local(a, {0, -90, 0}, 0.5f, tween::Ease::Linear);
    e.step_frame(1.0f / 60);
  }
  EXPECT_EQ(e.tweens().count(), 3u);
  e.tweens().kill(b);
  e.destroy(c);
  e.step_frame(1.0f / 60);
  EXPECT_EQ(e.tweens().count(), 1u);
  EXPECT_FALSE(e.tweens().running(b));
  float b_stopped = b.transform().local_euler().y;
  EXPECT_GT(b_stopped, 0);
  e.step_seconds(1);
  EXPECT_FLOAT_EQ(b.transform().local_euler().y, b_stopped) << "a stopped turn stays where it was";
  EXPECT_NEAR(a.transform().local_euler().y, 270.0f, 1e-3f) << "the newest turn of a ran to its end";
  EXPECT_FALSE(e.tweens().running(a));
  EXPECT_EQ(e.tweens().count(), 0u);
  // A turn that takes no time is there at once and leaves nothing running.
  e.tweens().rotate_local(a, {0, 10, 0}, 0.5f);
  e.tweens().rotate_local(a, {0, 20, 0}, 0);
  EXPECT_NEAR(a.transform().local_euler().y, 20.0f, 1e-3f);
  e.step_seconds(1);
  EXPECT_NEAR(a.transform().local_euler().y, 20.0f, 1e-3f);
  EXPECT_EQ(e.tweens().count(), 0u);
}

TEST(RotationTween, StandsStillAtTimeScaleZero) {
  engine::Engine e;
  auto& o = e.create_object("o");
  e.tweens().rotate_local(o, {0, 0, 180}, 0.5f);
  e.time().time_scale = 0;
  // Four times the tween's duration in frame time, but no game time at all.
  e.step_seconds(2.0f);
  EXPECT_NEAR(o.transform().local_euler().z, 0.0f, 1e-3f);
}

}  // namespace

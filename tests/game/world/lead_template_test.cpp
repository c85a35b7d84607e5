// The lead animal's template as the levels need it: its box stands on floors, its muzzle is in front
// of the model, its animation states call the controller at the shot and at the end of a jump, and
// its tail hangs from the tail root.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/drag_bone.h"
#include "game/player/AnimationCtr.h"
#include "game/skills/TailManager.h"
#include "world_fixture.h"

namespace {

class LeadTemplate : public WorldFixture {};

TEST_F(LeadTemplate, StandsOnFloorsAndFacesTheWayItRuns) {
  EXPECT_EQ(lead->tag(), "MainPlayer");
  EXPECT_EQ(lead->layer(), e.layers().index("MainPlayer"));
  auto* body = lead->get<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->body_type, engine::RigidbodyType::Dynamic) << "dynamic, or floors would never touch it";
  EXPECT_FALSE(body->use_gravity) << "the controller keeps its own gravity";
  auto* box = lead->get<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->is_trigger);

  // Facing +x (the spawn pose), the muzzle is ahead of the body at about chest height.
  engine::Vec3 gun = PlayerManager::instance->GetGunPos();
  engine::Vec3 at = lead->transform().position();
  EXPECT_GT(gun.x - at.x, 0.2f);
  EXPECT_LT(std::fabs(gun.y - at.y), box->size.y / 2);
}

TEST_F(LeadTemplate, ItsAnimationsFireTheShotAndEndTheJump) {
  auto* animator = lead->get_in_children<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  for (const char* state : {"Idle", "Walk", "Run", "RunAndFire", "Fire", "Jump_start", "Jump_end"})
    EXPECT_TRUE(animator->has_state(state)) << state;
  EXPECT_NE(animator->current_frame().find("Image/Animals/Cat/"), std::string::npos) << "animal 1's art";

  MainManager::instance->IsInGame = true;
  c->Fire();
  step(1.5f);
  int shots = 0;
  for (auto* o : e.root_objects())
    if (o->name() == "Pellet") ++shots;
  EXPECT_EQ(shots, 1) << "the fire animation spawned the shot";

  c->IsInJump = true;
  lead->get<AnimationCtr>()->PlayAnimation("Jump_start", 0);
  step(0.5f);
  EXPECT_FALSE(c->IsInJump) << "the end of the jump animation ended the jump";
}

TEST_F(LeadTemplate, TheTailHangsFromTheTailRoot) {
  TailManager* tail = lead->get<TailManager>();
  ASSERT_NE(tail, nullptr);
  engine::GameObject* root = tail->RootGameobj.get();
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->get<engine::DragBone>(), nullptr);
  EXPECT_EQ(root->transform().parent(), &lead->transform());
  EXPECT_EQ(tail->IdList, std::vector<int>{1}) << "the chosen animal is the first link";
}

}  // namespace

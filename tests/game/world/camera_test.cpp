// The level camera's band and easing, the parallax shift of the scenery layers by depth, and the
// free flyers, under both gravities; the registries across "GameOver".
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/world/CameraManager.h"
#include "game/world/Flyer.h"
#include "game/world/FlyerManager.h"
#include "game/world/RayManager.h"
#include "game/world/TRay.h"
#include "world_fixture.h"

namespace {

// Puts a bare camera carrying only the follower on top of the world fixture, so each test decides
// where the camera, the lead animal and the layers stand before a physics step. Expected moves are
// worked out from the engine's fixed step and the follower's own `time`.
class CameraAndLayers : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    camera = &e.create_object("Main Camera");
    camera->transform().set_position({0, 0, -10});
    follower = camera->add<CameraManager>();
    // A frame of zero length lets the new component start without any time passing.
    e.step_frame(0);
  }
  // A scenery layer at the origin with its depth, registered as a level's layers register.
  engine::GameObject& Layer(float depth) {
    engine::GameObject& o = e.create_object("Layer");
    // The depth has to be set before the frame below, since the registry keeps its own copy of it
    // in the layer's entry.
    o.add<TRay>()->Depth = depth;
    e.step_frame(0);
    return o;
  }
  // Puts the lead animal relative to the camera and runs one physics step of the follower only
  // (the controller stands still while play has not started).
  void FollowOnce(engine::Vec3 offset, engine::Vec3 speed) {
    // The offset counts from the camera, which stands at z = -10, so a z offset of 10 puts the
    // lead animal at z = 0.
    lead->transform().set_position(camera->transform().position() + offset);
    // The speed moves nothing here, but the layers shift only when it is not zero.
    c->Speed = speed;
    PhysicsStep();
  }
  float dt() { return e.time().fixed_delta; }

  engine::GameObject* camera = nullptr;
  CameraManager* follower = nullptr;
};

// Along x the camera takes up the whole excess over two units in one step: a lead animal 6 ahead
// pulls it by 6 - 2 = 4, one 2.1 ahead by 0.1.
TEST_F(CameraAndLayers, TheCameraHoldsTheLeadAnimalInsideATwoUnitBand) {
  struct Case {
    float dx;
    float camera_dx;  // how far the camera moves
  } cases[] = {{1.9f, 0}, {-1.9f, 0}, {2.1f, 0.1f}, {-2.1f, -0.1f}, {6, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.dx);
    camera->transform().set_position({10, 0, -10});
    FollowOnce({k.dx, 0, 10}, {});
    EXPECT_NEAR(camera->transform().position().x, 10 + k.camera_dx, 1e-4);
    EXPECT_FLOAT_EQ(camera->transform().position().z, -10) << "only x moves";
  }
}

TEST_F(CameraAndLayers, TheCameraEasesUpAndDownOnceTheLeadAnimalIsAUnitAway) {
  camera->transform().set_position({0, 0, -10});
  FollowOnce({0, 0.9f, 10}, {});
  EXPECT_FLOAT_EQ(camera->transform().position().y, 0);
  FollowOnce({0, 1.5f, 10}, {});
  EXPECT_NEAR(camera->transform().position().y, 3 * dt(), 1e-5) << "twice the gap a second";
  camera->transform().set_position({0, 0, -10});
  FollowOnce({0, -3, 10}, {});
  EXPECT_NEAR(camera->transform().position().y, -6 * dt(), 1e-5);
}

TEST_F(CameraAndLayers, LayersShiftAgainstTheCameraByTheirDepthAndTheGravitySign) {
  // The share is 1 - depth / 50, so a layer at 25 takes half the shift, one at 50 none, and deeper
  // ones move the other way.
  struct Case {
    float depth, share;
  } depths[] = {{0, 1}, {25, 0.5f}, {50, 0}, {75, -0.5f}, {100, -1}};
  for (int dic : {1, -1}) {
    SCOPED_TRACE(testing::Message() << "gravity " << dic);
    Gravity(dic);
    std::vector<engine::GameObject*> layers;
    for (auto& d : depths) layers.push_back(&Layer(d.depth));
    camera->transform().set_position({0, 0, -10});
    // At the band's edge and moving: the layers take 4 units a second of step time, against the push.
    FollowOnce({3, 0, 10}, {5.75f, 0, 0});
    float push = dt() * 2 / follower->time;
    for (size_t k = 0; k < layers.size(); ++k)
      EXPECT_NEAR(layers[k]->transform().position().x, -float(dic) * push * depths[k].share, 1e-5)
          << depths[k].depth;
    // The vertical ease shifts them the same way along y.
    for (auto* l : layers) l->transform().set_position({});
    FollowOnce({0, 1.5f, 10}, {0, 3, 0});
    // The gap is the one left after the camera's own ease: it starts at 1.5 and the camera has
    // already closed 2 * 1.5 * dt = 3 * dt of it.
    float rise = dt() * (1.5f - 3 * dt()) / follower->time;
    for (size_t k = 0; k < layers.size(); ++k)
      EXPECT_NEAR(layers[k]->transform().position().y, -float(dic) * rise * depths[k].share, 1e-5)
          << depths[k].depth;
    // The layers go before the other gravity sign is tried, so that each pass measures only its
    // own five.
    for (auto* l : layers) e.destroy(*l);
    e.step_frame(0);
  }
}

TEST_F(CameraAndLayers, LayersStandStillWhileTheLeadAnimalDoes) {
  engine::GameObject& near = Layer(0);
  camera->transform().set_position({0, 0, -10});
  // Both offsets are beyond the camera's limits, so only the missing speed can keep the layer
  // still.
  FollowOnce({3, 2, 10}, {});
  EXPECT_NE(camera->transform().position().x, 0) << "the camera moved";
  EXPECT_NE(camera->transform().position().y, 0);
  EXPECT_FLOAT_EQ(near.transform().position().x, 0);
  EXPECT_FLOAT_EQ(near.transform().position().y, 0);
}

TEST_F(CameraAndLayers, TheFollowerFindsALeadAnimalThatComesLater) {
  PlayerManager::instance->DestoryMainPlayer();
  e.step_frame(0);
  camera->transform().set_position({0, 0, -10});
  PhysicsStep();
  EXPECT_FALSE(follower->MainPlayer);
  PlayerManager::instance->MadeMainPlayer();
  // The fixture's pointer still names the destroyed animal and must be fetched again before use.
  lead = PlayerManager::instance->GetMainPlayer().get();
  lead->transform().set_position({8, 0, 0});
  PhysicsStep();  // fetched: nothing else in that step
  EXPECT_EQ(follower->MainPlayer.get(), lead);
  EXPECT_FLOAT_EQ(camera->transform().position().x, 0);
  // The second step is the first to follow: the animal at 8 pulls the camera to 8 - 2 = 6.
  PhysicsStep();
  EXPECT_FLOAT_EQ(camera->transform().position().x, 6);
}

TEST_F(CameraAndLayers, TheRegistryOfLayersSkipsTheGoneAndEmptiesAtTheEndOfARun) {
  RayManager* rays = RayManager::instance;
  engine::GameObject& kept = Layer(0);
  engine::GameObject& gone = Layer(0);
  // The layer already has an entry from its own start, so this second depth of 40 must not replace
  // the 0.
  rays->AddRay(kept.ref(), 40);
  EXPECT_FLOAT_EQ(rays->RayDic.at(kept.instance_id()).depth, 0) << "each layer is registered once";
  e.destroy(gone);
  e.step_frame(0);
  rays->ChangeX(1);
  EXPECT_FLOAT_EQ(kept.transform().position().x, -1);
  EXPECT_EQ(rays->RayDic.size(), 2u) << "the gone layer's entry stays until the run ends";
  EventManager::DispatchEvent(Events::GameOver);
  EXPECT_TRUE(rays->RayDic.empty());
  rays->ChangeX(1);
  EXPECT_FLOAT_EQ(kept.transform().position().x, -1) << "nothing moves until new layers register";

  // Only the id is kept, because a reference to the layer would not outlive DelAll.
  int again = Layer(10).instance_id();
  rays->DelAll();
  e.step_frame(0);
  EXPECT_TRUE(rays->RayDic.empty());
  EXPECT_EQ(e.find_object(again), nullptr) << "DelAll destroys the layers";
}

TEST_F(CameraAndLayers, FlyersDriftAtTheirVelocityTurnedByGravity) {
  FlyerManager* flyers = FlyerManager::instance;
  engine::GameObject& bird = e.create_object("Bird");
  bird.transform().set_position({1, 2, 0});
  bird.add<Flyer>()->Speed = {1.5f, 0.5f, 0.25f};
  e.step_frame(0);
  ASSERT_EQ(flyers->FlyerDic.size(), 1u);
  // Fifty steps add up to one second, so the bird should travel exactly its speed on each axis.
  for (int i = 0; i < 50; ++i) PhysicsStep();
  engine::Vec3 p = bird.transform().position();
  EXPECT_NEAR(p.x, 1 + 1.5f, 1e-4);
  EXPECT_NEAR(p.y, 2 + 0.5f, 1e-4);
  EXPECT_NEAR(p.z, 0.25f, 1e-4);

  Gravity(-1);
  for (int i = 0; i < 50; ++i) PhysicsStep();
  p = bird.transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4) << "every axis turns round upside down";
  EXPECT_NEAR(p.z, 0, 1e-4);

  EventManager::DispatchEvent(Events::GameOver);
  // One step is enough to tell: a flyer still moving would be 1.5 / 50 = 0.03 away, far outside
  // the tolerance.
  PhysicsStep();
  EXPECT_NEAR(bird.transform().position().x, 1, 1e-4) << "no flyer moves after the run ends";
}

}  // namespace

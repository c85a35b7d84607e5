// Contact and trigger notifications: their sequence over the steps, both sides, the collision
// matrix, and objects that go away while they touch.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

size_t count(const Log& log, const std::string& line) {
  return size_t(std::count(log.begin(), log.end(), line));
}

class Contacts : public PhysicsScene {
 protected:
  // A crate falling 1 unit onto a floor whose top is at y = 0.5.
  void drop_crate_on_floor() {
    floor = &wall("floor", {0, 0, 0}, {10, 1});
    crate_obj = &crate("crate", {0, 2, 0});
    floor_rec = &record(*floor);
    crate_rec = &record(*crate_obj);
  }
  // Steps until the crate lands; the log then holds the landing step's notifications.
  void land() {
    for (int i = 0; i < 100 && log.empty(); ++i) step();
    ASSERT_FALSE(log.empty()) << "the crate never landed";
  }

  GameObject* floor = nullptr;
  GameObject* crate_obj = nullptr;
  Recorder* floor_rec = nullptr;
  Recorder* crate_rec = nullptr;
};

TEST_F(Contacts, EnterOnceThenStayEveryStepThenExitOnceOnBothSides) {
  drop_crate_on_floor();
  land();
  Log landing = take();
  std::sort(landing.begin(), landing.end());
  EXPECT_EQ(landing, (Log{"crate enter floor", "floor enter crate"}));

  for (int i = 0; i < 5; ++i) {
    step();
    Log l = take();
    std::sort(l.begin(), l.end());
    EXPECT_EQ(l, (Log{"crate stay floor", "floor stay crate"})) << "step " << i;
  }

  crate_obj->transform().set_position({0, 5, 0});  // lifted by game code
  step();
  Log lifted = take();
  std::sort(lifted.begin(), lifted.end());
  EXPECT_EQ(lifted, (Log{"crate exit floor", "floor exit crate"}));
  step(3);
  Log after = take();
  EXPECT_TRUE(
      std::none_of(after.begin(), after.end(), [](auto& s) { return s.find("floor") != std::string::npos; }));
}

TEST_F(Contacts, CollisionTellsEachSideWhereTheOtherIs) {
  drop_crate_on_floor();
  land();
  // Normals point from the other body towards the receiver; relative velocity is own minus other's.
  EXPECT_NEAR(crate_rec->last.normal.x, 0, 1e-4);
  EXPECT_NEAR(crate_rec->last.normal.y, 1, 1e-4);
  EXPECT_NEAR(floor_rec->last.normal.y, -1, 1e-4);
  EXPECT_LT(crate_rec->last.relative_velocity.y, -1.0f);  // it was falling
  EXPECT_FLOAT_EQ(floor_rec->last.relative_velocity.y, -crate_rec->last.relative_velocity.y);
  EXPECT_NEAR(crate_rec->last.point.y, 0.5f, 0.05f);
  EXPECT_EQ(crate_rec->last.other, floor);
  EXPECT_EQ(floor_rec->last.other, crate_obj);
  EXPECT_EQ(floor->get<BoxCollider>()->touching(), 1);
  EXPECT_EQ(e.system<engine::PhysicsSystem>()->touching_pair_count(), 1);
}

TEST_F(Contacts, TriggersReportThroughTheTriggerHooksAndNeverPush) {
  GameObject& zone = wall("zone", {3, 0, 0}, {1, 4});
  zone.get<BoxCollider>()->is_trigger = true;
  GameObject& runner = crate("runner", {0, 0, 0}, {0.5f, 0.5f});
  auto* rb = runner.get<Rigidbody>();
  rb->use_gravity = false;
  rb->velocity = {5, 0, 0};  // 0.1 units a step
  record(zone);
  record(runner);

  Log all;
  for (int i = 0; i < 60; ++i) {
    step();
    for (auto& l : take()) all.push_back(l);
  }
  EXPECT_EQ(count(all, "runner trigger-enter zone"), 1u);
  EXPECT_EQ(count(all, "zone trigger-enter runner"), 1u);
  EXPECT_EQ(count(all, "runner trigger-exit zone"), 1u);
  EXPECT_EQ(count(all, "zone trigger-exit runner"), 1u);
  // Inside for about (1 + 0.5) / 0.1 steps; stays are the steps between enter and exit.
  size_t stays = count(all, "runner trigger-stay zone");
  EXPECT_GE(stays, 13u);
  EXPECT_LE(stays, 16u);
  EXPECT_EQ(count(all, "zone trigger-stay runner"), stays);
  EXPECT_TRUE(
      std::none_of(all.begin(), all.end(), [](auto& s) { return s.find(" enter ") != std::string::npos; }));
  EXPECT_FLOAT_EQ(rb->velocity.x, 5);
  EXPECT_FLOAT_EQ(rb->velocity.y, 0);
  auto enter = std::find(all.begin(), all.end(), "runner trigger-enter zone");
  auto exit = std::find(all.begin(), all.end(), "runner trigger-exit zone");
  EXPECT_LT(enter, exit);
}

TEST_F(Contacts, AWalkerCrossingFromOneFloorToTheNextHearsTheEnterBeforeTheExit) {
  wall("left", {0, 0, 0}, {2, 1});
  wall("right", {10, 0, 0}, {2, 1});
  GameObject& walker = crate("walker", {0, 1, 0});
  walker.get<Rigidbody>()->use_gravity = false;
  record(walker);
  step();
  EXPECT_EQ(take(), (Log{"walker enter left"}));
  walker.transform().set_position({10, 1, 0});
  step();
  EXPECT_EQ(take(), (Log{"walker enter right", "walker exit left"}));
}

// Moves its object by its own speed and gravity, the way the game's movement controller does; the
// floor's notifications switch its gravity off and on.
class Walker : public engine::Component {
 public:
  Vec3 speed{};
  bool airborne = true;
  int floors = 0;
  void on_fixed_step() override {
    if (airborne) speed.y -= 33 * kDt;
    Vec3 p = transform().position();
    transform().set_position(p + speed * kDt);
    if (speed == Vec3{}) game_object().get<Rigidbody>()->velocity = {};
  }
};

class Floor : public engine::Component {
 public:
  void on_contact_enter(const Collision& c) override {
    if (auto* w = c.other->get<Walker>()) {
      ++w->floors;
      w->airborne = false;
      w->speed.y = 0;
    }
  }
  void on_contact_stay(const Collision& c) override {
    if (auto* w = c.other->get<Walker>()) w->speed.y = 0;
  }
  void on_contact_exit(const Collision& c) override {
    if (auto* w = c.other->get<Walker>(); w && --w->floors == 0) w->airborne = true;
  }
};

TEST_F(Contacts, ABodyMovedByHandLandsRestsWithoutFlickerAndWalksOffTheEdge) {
  GameObject& ground = wall("ground", {0, 0, 0}, {6, 1});
  ground.add<Floor>();
  record(ground);
  GameObject& animal = crate("animal", {0, 2, 0});
  auto* rb = animal.get<Rigidbody>();
  rb->use_gravity = false;
  rb->freeze_rotation = true;
  auto* walker = animal.add<Walker>();

  step(40);
  Log landed = take();
  ASSERT_FALSE(landed.empty());
  EXPECT_EQ(landed.front(), "ground enter animal");
  EXPECT_EQ(count(landed, "ground stay animal"), landed.size() - 1);
  EXPECT_FALSE(walker->airborne);
  EXPECT_NEAR(animal.transform().position().y, 1.0f, 0.03f);

  walker->speed.x = 5;  // the ground ends at x = 3
  Log walk;
  for (int i = 0; i < 60; ++i) {
    step();
    for (auto& l : take()) walk.push_back(l);
  }
  EXPECT_EQ(count(walk, "ground exit animal"), 1u);
  EXPECT_EQ(count(walk, "ground enter animal"), 0u);
  EXPECT_TRUE(walker->airborne);
  EXPECT_LT(animal.transform().position().y, 0);
}

TEST_F(Contacts, ColliderOnAChildMovesWithItsParentsBodyAndTellsBoth) {
  wall("floor", {0, 0, 0}, {10, 1});
  GameObject& root = e.create_object("root");
  root.transform().set_position({0, 3, 0});
  root.add<Rigidbody>()->freeze_rotation = true;
  GameObject& feet = e.create_object("feet", &root.transform());
  feet.transform().set_local_position({0, -1, 0});
  feet.add<BoxCollider>();
  record(root);
  record(feet);

  for (int i = 0; i < 100 && log.empty(); ++i) step();
  Log l = take();
  std::sort(l.begin(), l.end());
  EXPECT_EQ(l, (Log{"feet enter floor", "root enter floor"}));
  EXPECT_EQ(feet.get<BoxCollider>()->attached_rigidbody(), root.get<Rigidbody>());
  step(20);
  // The feet rest on the floor; the root keeps its height above them.
  EXPECT_NEAR(feet.transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(root.transform().position().y, 2.0f, 0.05f);
}

TEST_F(Contacts, KinematicBodiesPassThroughStaticOnesWithoutAWord) {
  // Box2D makes no contacts between bodies that are not dynamic; a hand-moved body that must touch
  // floors is dynamic with gravity off.
  wall("floor", {0, 0, 0}, {10, 1});
  GameObject& ghost = crate("ghost", {0, 0.5f, 0});
  ghost.get<Rigidbody>()->body_type = engine::RigidbodyType::Kinematic;
  GameObject& walker = crate("walker", {3, 0.5f, 0});
  walker.get<Rigidbody>()->use_gravity = false;
  record(ghost);
  record(walker);
  step(3);
  Log l = take();
  EXPECT_EQ(count(l, "walker enter floor"), 1u);
  EXPECT_EQ(count(l, "ghost enter floor"), 0u);
}

TEST_F(Contacts, LayersThatDoNotCollidePassThroughAndSeparateWhenTheMatrixChanges) {
  e.layers().define(8, "Ground");
  e.layers().define(9, "Ghosts");
  wall("floor", {0, 0, 0}, {10, 1}, 8);
  GameObject& ghost = crate("ghost", {0, 2, 0}, {1, 1}, 9);
  GameObject& stone = crate("stone", {3, 2, 0}, {1, 1}, 0);
  record(ghost);
  record(stone);
  Physics::set_layer_collision(8, 9, false);
  EXPECT_FALSE(Physics::layers_collide(9, 8));
  EXPECT_TRUE(Physics::layers_collide(8, 0));

  step(60);
  Log l = take();
  EXPECT_EQ(count(l, "ghost enter floor"), 0u);
  EXPECT_EQ(count(l, "stone enter floor"), 1u);
  EXPECT_LT(ghost.transform().position().y, -1.0f);

  // Moving the resting stone to a layer that passes through the floor ends its contact...
  stone.set_layer(9);
  step();
  EXPECT_EQ(count(take(), "stone exit floor"), 1u);
  // ...and so does turning off the layer pair of one that rests.
  GameObject& brick = crate("brick", {-3, 1, 0});
  record(brick);
  step();
  EXPECT_EQ(take(), (Log{"brick enter floor"}));
  Physics::set_layer_collision(8, 0, false);
  step();
  EXPECT_EQ(take(), (Log{"brick exit floor"}));
  EXPECT_THROW(Physics::set_layer_collision(8, 32, true), std::out_of_range);
}

TEST_F(Contacts, DestroyingOneSideEndsTheContactForTheSurvivor) {
  drop_crate_on_floor();
  land();
  take();
  e.destroy(*crate_obj);
  step();  // the crate's stay still comes, then it goes at the end of the frame
  Log l = take();
  EXPECT_EQ(count(l, "floor exit crate"), 1u);
  EXPECT_EQ(count(l, "crate exit floor"), 0u);
  step(3);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(floor->get<BoxCollider>()->touching(), 0);
}

// Takes itself out of play on its first contact, the way a pooled bullet does.
class Vanisher : public engine::Component {
 public:
  bool destroy = false;  // destroy instead of deactivating
  void on_contact_enter(const Collision&) override {
    if (destroy)
      engine().destroy(game_object());
    else
      game_object().set_active(false);
  }
};

TEST_F(Contacts, DeactivatedDuringItsOwnEnterTheOtherSideHearsEnterThenExit) {
  drop_crate_on_floor();
  crate_obj->add<Vanisher>();
  land();
  Log l = take();
  EXPECT_EQ(count(l, "floor enter crate"), 1u);
  EXPECT_EQ(count(l, "floor exit crate"), 1u);
  EXPECT_LT(std::find(l.begin(), l.end(), "floor enter crate"),
            std::find(l.begin(), l.end(), "floor exit crate"));
  step(3);
  EXPECT_TRUE(take().empty());

  // Back in play, it lands again.
  crate_obj->transform().set_position({0, 1.2f, 0});
  crate_obj->get<Rigidbody>()->velocity = {};
  crate_obj->get<Vanisher>()->set_enabled(false);
  crate_obj->set_active(true);
  land();
  EXPECT_EQ(count(take(), "floor enter crate"), 1u);
}

TEST_F(Contacts, DestroyedDuringItsOwnEnterTheOtherSideIsToldAtTheEndOfTheFrame) {
  drop_crate_on_floor();
  crate_obj->add<Vanisher>()->destroy = true;
  land();
  Log l = take();
  EXPECT_EQ(count(l, "crate enter floor"), 1u);
  EXPECT_EQ(count(l, "floor exit crate"), 1u);
  EXPECT_EQ(l.back(), "floor exit crate");
  EXPECT_EQ(e.find_object("crate"), nullptr);
  step(3);
  EXPECT_TRUE(take().empty());
}

TEST_F(Contacts, DestroyingTheFloorUnderARestingCrateLetsItFall) {
  drop_crate_on_floor();
  land();
  take();
  e.destroy(*floor);
  step();
  EXPECT_EQ(count(take(), "crate exit floor"), 1u);
  float y = crate_obj->transform().position().y;
  step(10);
  EXPECT_LT(crate_obj->transform().position().y, y - 0.1f);
  EXPECT_TRUE(take().empty());
}

TEST_F(Contacts, ResizingATouchingColliderKeepsItsContact) {
  drop_crate_on_floor();
  land();
  take();
  floor->get<BoxCollider>()->size = {12, 1};  // rebuilt, still under the crate
  step();
  Log l = take();
  std::sort(l.begin(), l.end());
  EXPECT_EQ(l, (Log{"crate stay floor", "floor stay crate"}));
}

// A creature walked by hand steps a little every frame, and the broad phase is told of the step so
// its box runs ahead of the walk; whatever it is told, a pair must begin on the very step the shapes
// first overlap and end on the step they part, at a crawl, at a run, past the stretch's cap, in a
// jump, backwards and slantwise.
TEST_F(Contacts, AColliderWalkedByHandMeetsAndLeavesEachZoneOnTheStepItsShapeDoes) {
  struct Case {
    const char* what;
    Vec2 step;
  };
  const Case cases[] = {
      {"a crawl", {0.013f, 0}},  {"a walk", {0.05f, 0}},          {"a run past the cap", {0.3f, 0}},
      {"a jump", {0.61f, 0}},    {"backwards", {-0.047f, 0}},     {"slantwise", {0.037f, 0.029f}},
  };
  float lane = 0;  // each case walks a row of its own, far from the others
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lane += 100;
    const float ahead = std::copysign(1.0f, c.step.x);
    const std::vector<Vec2> zones = {{1.5f * ahead, lane + 0.4f}, {3.1f * ahead, lane + 1.3f},
                                     {4.7f * ahead, lane - 0.6f}, {6.9f * ahead, lane + 0.2f}};
    std::vector<GameObject*> made;
    for (size_t i = 0; i < zones.size(); ++i) {
      made.push_back(&wall("zone" + std::to_string(i), {zones[i].x, zones[i].y, 0}, {1, 1}));
      made.back()->get<BoxCollider>()->is_trigger = true;
    }
    GameObject& walker = crate("walker", {0, lane, 0}, {0.5f, 0.5f});
    made.push_back(&walker);
    walker.get<Rigidbody>()->use_gravity = false;
    record(walker);
    std::vector<bool> inside(zones.size(), false);
    Vec2 at{0, lane};
    for (int k = 0; k < 400; ++k) {
      at = at + c.step;
      walker.transform().set_position({at.x, at.y, 0});
      step();
      for (const std::string& line : take()) {
        for (size_t i = 0; i < zones.size(); ++i) {
          const std::string zone = "zone" + std::to_string(i);
          if (line == "walker trigger-enter " + zone) inside[i] = true;
          if (line == "walker trigger-exit " + zone) inside[i] = false;
        }
      }
      for (size_t i = 0; i < zones.size(); ++i) {
        const float dx = std::fabs(at.x - zones[i].x);
        const float dy = std::fabs(at.y - zones[i].y);
        // Half of each box's side, summed; Box2D's boxes wear a skin of 0.01 each.
        const float gap = std::max(dx, dy) - 0.75f - 0.02f;
        if (std::fabs(gap) < 1e-3f) continue;  // a touch at the edge may go either way
        EXPECT_EQ(inside[i], gap < 0) << "zone " << i << " at step " << k << ", walker at " << at.x << ", "
                                      << at.y;
      }
    }
    for (GameObject* o : made) e.destroy(*o);
    step();
    take();
  }
}

}  // namespace
}  // namespace physics_test

// Bodies at rest fall asleep and wake when anything around them changes; kinematic triggers fly
// without the solver and still meet sleeping bodies; stays go to whoever listens for them.
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// A scene of its own per case.
struct RestScene : PhysicsScene {
  void TestBody() override {}
  using PhysicsScene::crate;
  using PhysicsScene::e;
  using PhysicsScene::record;
  using PhysicsScene::step;
  using PhysicsScene::take;
  using PhysicsScene::wall;

  // A crate resting on a floor long enough for Box2D to put it to sleep.
  GameObject& resting_crate() {
    wall("Floor", {0, -0.5f, 0}, {40, 1});
    GameObject& c = crate("Crate", {0, 0.5f, 0});
    c.get<Rigidbody>()->freeze_rotation = true;
    step(100);
    return c;
  }
  // A kinematic trigger flying along x at `speed`.
  GameObject& bullet(Vec3 at, float speed) {
    GameObject& o = e.create_object("Bullet");
    o.transform().set_position(at);
    auto* rb = o.add<Rigidbody>();
    rb->body_type = engine::RigidbodyType::Kinematic;
    rb->velocity = {speed, 0, 0};
    auto* c = o.add<CircleCollider>();
    c->radius = 0.2f;
    c->is_trigger = true;
    return o;
  }
};

TEST(Rest, ARestingBodyWakesForEveryChangeThatMovesIt) {
  struct Case {
    const char* what;
    std::function<void(RestScene&, GameObject&)> change;
    std::function<bool(GameObject&)> moved;
  };
  auto fell = [](GameObject& c) { return c.transform().position().y < 0; };
  auto rose = [](GameObject& c) { return c.transform().position().y > 1; };
  auto slid = [](GameObject& c) { return c.transform().position().x > 0.5f; };
  const Case cases[] = {
      {"gravity flipped", [](RestScene& t, GameObject&) { t.e.gravity() = {0, 10, 0}; }, rose},
      {"velocity set", [](RestScene&, GameObject& c) { c.get<Rigidbody>()->velocity = {5, 0, 0}; }, slid},
      {"pushed", [](RestScene&, GameObject& c) { c.get<Rigidbody>()->add_force({200, 0, 0}); }, slid},
      {"floor removed", [](RestScene& t, GameObject&) { t.e.destroy(*t.e.find_object("Floor")); }, fell},
      {"floor disabled", [](RestScene& t, GameObject&) { t.e.find_object("Floor")->get<BoxCollider>()->set_enabled(false); },
       fell},
      {"floor moved away", [](RestScene& t, GameObject&) { t.e.find_object("Floor")->transform().set_position({0, -20, 0}); },
       fell},
      {"gravity scale", [](RestScene& t, GameObject& c) {
         t.e.gravity() = {0, -10, 0};
         c.get<Rigidbody>()->gravity_scale = -1;
       }, rose},
      {"layers part", [](RestScene&, GameObject& c) {
         c.set_layer(5);
         Physics::set_layer_collision(5, 0, false);
       }, fell},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RestScene t;
    GameObject& c = t.resting_crate();
    k.change(t, c);
    t.step(60);
    EXPECT_TRUE(k.moved(c)) << "at " << c.transform().position().x << ", " << c.transform().position().y;
  }
}

TEST(Rest, AKinematicTriggerFliesItsCourseAndMeetsASleepingBody) {
  RestScene t;
  GameObject& c = t.resting_crate();
  t.record(c);
  GameObject& b = t.bullet({-10, 0.5f, 0}, 30);
  t.step(1);
  // Moved the way Box2D moves a kinematic body: one Euler step per physics step.
  EXPECT_FLOAT_EQ(b.transform().position().x, -10 + 30 * kDt);
  t.step(40);
  std::vector<std::string> heard;
  for (auto& line : t.take())
    if (line.find("Bullet") != std::string::npos) heard.push_back(line);
  EXPECT_EQ(heard, (std::vector<std::string>{"Crate trigger-enter Bullet", "Crate trigger-stay Bullet",
                                                "Crate trigger-exit Bullet"}));
  EXPECT_NEAR(b.transform().position().x, -10 + 30 * kDt * 41, 1e-3);
  EXPECT_FLOAT_EQ(b.get<Rigidbody>()->velocity.x, 30);
}

TEST(Rest, AKinematicTriggerWakesOnlyWhatItsLayerMeets) {
  // A shot flies through a sleeping crate: one the layers keep from the crate leaves it asleep and
  // unheard, as a crowd's shots leave the creatures they cannot touch resting.
  for (bool meets : {true, false}) {
    SCOPED_TRACE(meets ? "layers meet" : "layers apart");
    RestScene t;
    Physics::set_layer_collision(6, 0, meets);
    GameObject& c = t.resting_crate();
    t.record(c);
    ASSERT_EQ(engine::PhysicsSystem::of(t.e).sleeping_count(), 1);
    GameObject& b = t.bullet({-3, 0.5f, 0}, 30);
    b.set_layer(6);
    bool slept_through = true;
    for (int i = 0; i < 20; ++i) {
      t.step(1);
      slept_through = slept_through && engine::PhysicsSystem::of(t.e).sleeping_count() == 1;
    }
    EXPECT_EQ(slept_through, !meets);
    std::vector<std::string> heard;
    for (auto& line : t.take())
      if (line.find("Bullet") != std::string::npos) heard.push_back(line);
    if (meets) {
      ASSERT_FALSE(heard.empty());
      EXPECT_EQ(heard.front(), "Crate trigger-enter Bullet");
      EXPECT_EQ(heard.back(), "Crate trigger-exit Bullet");
    } else {
      EXPECT_TRUE(heard.empty()) << heard.front();
    }
  }
}

// Counts the stays it hears.
struct StayCounter : engine::Component {
  int stays = 0;
  void on_contact_stay(const Collision&) override { ++stays; }
};
struct Deaf : engine::Component {};

TEST(Rest, StaysReachAListenerAddedLater) {
  RestScene t;
  GameObject& c = t.resting_crate();
  c.add<Deaf>();
  t.step(5);
  auto* counter = c.add<StayCounter>();
  t.step(5);
  EXPECT_EQ(counter->stays, 5);
}

}  // namespace
}  // namespace physics_test

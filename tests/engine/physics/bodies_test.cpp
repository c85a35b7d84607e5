// Bodies: forces in each mode, gravity and its flip, bodies moved by code, rotation written back,
// and the fields as content and the console set them.
#include <cmath>
#include <sstream>

#include "engine/console.h"
#include <algorithm>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Json;
using engine::RigidbodyType;

// Runs small scenes through an engine one fixed step at a time and compares the bodies' velocities
// and positions with values worked out by hand. GoogleTest builds a new fixture, and so a new
// engine, for each TEST_F, so no body carries over between them. The expected numbers rest on the
// fixture's step of 0.02 s and gravity of 10 units downwards. Bodies from the helper here ignore
// gravity, which leaves pushes, set velocities and collisions as what can move them. The replay
// test at the end builds its own engines instead.
class Bodies : public PhysicsScene {
 protected:
  Rigidbody& floating(const std::string& name, Vec3 at = {}, Vec2 size = {1, 1}) {
    auto* rb = crate(name, at, size).get<Rigidbody>();
    rb->use_gravity = false;
    return *rb;
  }
};

TEST_F(Bodies, EachForceModeChangesTheVelocityByItsOwnRuleInOneStep) {
  struct Case {
    ForceMode mode;
    float dv;  // for a push of 10 on a mass of 2 over a step of 0.02 s
  } cases[] = {
      {ForceMode::Force, 10 * kDt / 2},
      {ForceMode::Acceleration, 10 * kDt},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10},
  };
  float x = 0;
  for (auto& c : cases) {
    Rigidbody& rb = floating("body", {x += 10, 0, 0});  // apart: the last one goes only at the frame's end
    rb.mass = 2;
    rb.velocity = {1, 0, 0};
    // Only Force and Impulse divide by the mass, and only Force and Acceleration scale with the
    // step. A push of 10 on mass 2 therefore adds 0.1, 0.2, 5 and 10 in the order of the table.
    // The negative y shows that both axes follow the same rule.
    rb.add_force({10, -10, 0}, c.mode);
    step();
    EXPECT_NEAR(rb.velocity.x, 1 + c.dv, 1e-4) << int(c.mode);
    EXPECT_NEAR(rb.velocity.y, -c.dv, 1e-4) << int(c.mode);
    step();  // a push lasts one step
    EXPECT_NEAR(rb.velocity.x, 1 + c.dv, 1e-4) << int(c.mode);
    e.destroy(rb.game_object());
  }
}

TEST_F(Bodies, PushesAddUpWithinAStepAndSpareBodiesThatAreNotDynamic) {
  Rigidbody& rb = floating("body");
  rb.add_force({1, 0, 0}, ForceMode::VelocityChange);
  rb.add_force({50, 0, 0});  // Force: 50 * 0.02 / 1 = 1
  step();
  EXPECT_NEAR(rb.velocity.x, 2, 1e-4);

  Rigidbody& k = floating("kinematic");
  k.body_type = RigidbodyType::Kinematic;
  k.add_force({10, 0, 0}, ForceMode::VelocityChange);
  // Checked before the step: the push is dropped when it is made, not queued and then ignored, so
  // it can't surface later if the body turns dynamic.
  EXPECT_EQ(k.pending_velocity_change(), Vec3{});
  step();
  EXPECT_FLOAT_EQ(k.velocity.x, 0);
}

TEST_F(Bodies, MassIsTheBodysOwnWhateverTheSizeOfItsColliders) {
  Rigidbody& small = floating("small", {0, 0, 0}, {0.5f, 0.5f});
  Rigidbody& large = floating("large", {10, 0, 0}, {4, 4});
  // The boxes differ 64-fold in area, so a mass derived from the collider would give very
  // different speeds. Both get 6 / 1 = 6 from the default mass.
  for (Rigidbody* rb : {&small, &large}) rb->add_force({6, 0, 0}, ForceMode::Impulse);
  step();
  EXPECT_NEAR(small.velocity.x, 6, 1e-4);
  EXPECT_NEAR(large.velocity.x, 6, 1e-4);
  large.mass = 3;
  large.add_force({6, 0, 0}, ForceMode::Impulse);
  step();
  // The second impulse uses the new mass and adds to the speed already there: 6 + 6 / 3 = 8.
  EXPECT_NEAR(large.velocity.x, 8, 1e-4);
}

TEST_F(Bodies, GravityPullsByTheWorldVectorAndFlipsWithIt) {
  Rigidbody& falling = *crate("falling", {0, 0, 0}).get<Rigidbody>();
  Rigidbody& light = *crate("light", {5, 0, 0}).get<Rigidbody>();
  light.gravity_scale = 0.5f;
  Rigidbody& still = floating("still", {10, 0, 0});
  step(10);
  // Ten steps of 0.02 s under a pull of 10 give -2; the half-scaled body below reaches -1.
  EXPECT_NEAR(falling.velocity.y, -10 * 10 * kDt, 1e-4);
  EXPECT_NEAR(light.velocity.y, -5 * 10 * kDt, 1e-4);
  EXPECT_FLOAT_EQ(still.velocity.y, 0);
  EXPECT_LT(falling.transform().position().y, -0.1f);
  EXPECT_TRUE(falling.affected_by_gravity());
  EXPECT_FALSE(still.affected_by_gravity());

  e.gravity() = -e.gravity();  // upside down
  step(20);
  // Starts from the -2 gained above and gains 0.2 in each of 20 steps, ending at +2. The flip
  // turns the pull round but leaves the velocity as it was.
  EXPECT_NEAR(falling.velocity.y, -2 + 10 * 20 * kDt, 1e-4);
  EXPECT_GT(falling.velocity.y, 0);
  EXPECT_FLOAT_EQ(still.velocity.y, 0);
}

TEST_F(Bodies, ABodyMovedByCodeGoesOnFromThereWithItsVelocity) {
  Rigidbody& rb = floating("body");
  rb.velocity = {5, 0, 0};
  step();
  EXPECT_NEAR(rb.transform().position().x, 0.1f, 1e-5);
  rb.transform().set_position({-3, 2, 7});
  step();
  // The step starts from the position set by code: -3 + 5 * 0.02 = -2.9. Going on from the old
  // place would give 0.2.
  EXPECT_NEAR(rb.transform().position().x, -2.9f, 1e-5);
  EXPECT_NEAR(rb.transform().position().y, 2, 1e-5);
  EXPECT_FLOAT_EQ(rb.transform().position().z, 7);  // depth is kept, never simulated
  EXPECT_FLOAT_EQ(rb.velocity.x, 5);
  // Setting the velocity each step, as the movement controller does, takes effect each step.
  rb.velocity = {};
  step();
  EXPECT_NEAR(rb.transform().position().x, -2.9f, 1e-5);
}

TEST_F(Bodies, KinematicMovePositionGlidesThereInOneStep) {
  Rigidbody& rb = floating("lift");
  rb.body_type = RigidbodyType::Kinematic;
  step();
  rb.move_position({0.5f, 0.25f, 4});
  EXPECT_FLOAT_EQ(rb.transform().position().x, 0);  // not before the step
  step();
  Vec3 p = rb.transform().position();
  EXPECT_NEAR(p.x, 0.5f, 1e-5);
  EXPECT_NEAR(p.y, 0.25f, 1e-5);
  EXPECT_FLOAT_EQ(p.z, 4);
  // The glide leaves no velocity behind; otherwise the next step would carry the lift past its
  // target.
  EXPECT_FLOAT_EQ(rb.velocity.x, 0);
  step();
  EXPECT_NEAR(rb.transform().position().x, 0.5f, 1e-5);
  // Farther than Box2D lets a body go in one step: it jumps there.
  rb.move_position({20, 0.25f, 4});
  step();
  EXPECT_NEAR(rb.transform().position().x, 20, 1e-5);

  Rigidbody& d = floating("dynamic", {10, 0, 0});
  d.move_position({12, 0, 0});
  EXPECT_FLOAT_EQ(d.transform().position().x, 12);  // at once
}

TEST_F(Bodies, SpinIsWrittenBackAsARollAboutZThatKeepsTheFacing) {
  Rigidbody& rb = floating("spinner");
  rb.transform().set_euler({0, 90, 0});  // faces +x
  rb.angular_velocity = 90;              // degrees per second
  // Drag would slow the spin, and the angle below depends on a constant rate: 50 steps * 0.02 s *
  // 90 degrees per second = 90 degrees.
  rb.angular_drag = 0;
  step(50);
  EXPECT_NEAR(rb.angular_velocity, 90, 1e-3);
  // Still seen from the side (its card's normal along z), rolled a quarter turn counter-clockwise.
  Vec3 right = rb.transform().right();
  Vec3 up = rb.transform().up();
  // With a yaw of 90 the right vector lies along -z, the axis of the roll, so it must not change,
  // while up swings from +y to -x.
  EXPECT_NEAR(right.z, -1, 1e-4);
  EXPECT_NEAR(up.x, -1, 1e-3);
  EXPECT_NEAR(up.y, 0, 1e-3);

  Rigidbody& fixed = floating("fixed", {5, 0, 0});
  fixed.freeze_rotation = true;
  fixed.angular_velocity = 90;
  step(10);
  // Without the freeze, ten steps would roll it by 18 degrees and up.y would drop to about 0.95.
  EXPECT_NEAR(fixed.transform().up().y, 1, 1e-6);
}

TEST_F(Bodies, ContentAndTheConsoleReachFieldsAndOperationsByName) {
  auto tmpl = Json::parse(R"({
    "name": "lift",
    "position": [1, 2, 0],
    "components": [
      {"type": "Rigidbody", "body_type": "Kinematic", "velocity": [0, 1], "use_gravity": false},
      {"type": "BoxCollider", "size": [2, 0.5], "is_trigger": true, "offset": [0, 0.25]}
    ]
  })");
  GameObject& lift = e.instantiate(tmpl, "test");
  auto* rb = lift.get<Rigidbody>();
  auto* box = lift.get<BoxCollider>();
  ASSERT_TRUE(rb && box);
  EXPECT_EQ(rb->body_type, RigidbodyType::Kinematic);
  EXPECT_EQ(box->size, (Vec2{2, 0.5f}));
  EXPECT_TRUE(box->is_trigger);
  step(10);
  // A kinematic body still travels by its velocity: 2 + 1 * 10 * 0.02 = 2.2. The two-element
  // velocity in the template left z at 0.
  EXPECT_NEAR(lift.transform().position().y, 2.2f, 1e-4);

  std::ostringstream out, err;
  engine::Console console(e, out, err);
  for (const char* line :
       {"get Rigidbody.body_type", "get Rigidbody.velocity", "set Rigidbody.body_type 0",
        "set Rigidbody.velocity [0, 0]", "call Rigidbody.add_force([0, 3, 0], \"VelocityChange\")",
        "call Rigidbody.add_force([50, 0, 0])", "get BoxCollider.touching"})
    EXPECT_TRUE(console.run_line(line)) << line << ": " << err.str();
  // Seven commands give five lines: a get prints its value, a set prints nothing, and a call to a
  // function without a result prints null.
  EXPECT_EQ(out.str(), "\"Kinematic\"\n[0.0, 1.0, 0.0]\nnull\nnull\n0\n");
  EXPECT_EQ(rb->body_type, RigidbodyType::Dynamic);
  // No step has run since the calls, so both pushes are still waiting. Velocity changes and forces
  // are gathered separately, as only the latter depend on mass and step.
  EXPECT_EQ(rb->pending_velocity_change(), (Vec3{0, 3, 0}));
  EXPECT_EQ(rb->pending_force(), (Vec3{50, 0, 0}));
  // Each of these must be refused: an unknown enum name, a number outside the enum, an unknown
  // force mode, and a write to a value that can only be read.
  for (const char* line : {"set Rigidbody.body_type \"Sideways\"", "set Rigidbody.body_type 7",
                           "call Rigidbody.add_force([0, 3, 0], \"Sideways\")", "set BoxCollider.touching 2"})
    EXPECT_FALSE(console.run_line(line)) << line;
  EXPECT_EQ(rb->body_type, RigidbodyType::Dynamic);
}

TEST_F(Bodies, ABodyTypeChangedAtRunTimeTakesEffectAtTheNextStep) {
  wall("floor", {0, 0, 0}, {10, 1});
  Rigidbody& rb = *crate("crate", {0, 3, 0}).get<Rigidbody>();
  rb.body_type = RigidbodyType::Static;
  step(20);
  EXPECT_FLOAT_EQ(rb.transform().position().y, 3);
  rb.body_type = RigidbodyType::Dynamic;
  step(60);
  // Floor top at 0.5 plus half the crate gives 1.0. The fall of 2 units takes about 0.63 s, so 60
  // steps (1.2 s) leave time to settle.
  EXPECT_NEAR(rb.transform().position().y, 1.0f, 0.05f);  // resting on the floor
}

TEST_F(Bodies, FrictionAndBouncinessChangedAtRunTimeTakeEffectAtTheNextStep) {
  // Both are written while the bodies fly, after they joined the world with other values; Box2D
  // mixes a pair's values when the pair first touches.
  GameObject& floor = wall("floor", {0, 0, 0}, {100, 1});
  GameObject& sled = crate("sled", {0, 1.6f, 0});
  GameObject& ball = crate("ball", {20, 4, 0});
  for (GameObject* o : {&floor, &sled}) o->get<BoxCollider>()->friction = 0;
  step(1);
  for (GameObject* o : {&floor, &sled}) o->get<BoxCollider>()->friction = 1;
  ball.get<BoxCollider>()->bounciness = 1;
  Rigidbody& rb = *sled.get<Rigidbody>();
  rb.velocity = {5, 0, 0};
  step(40);
  EXPECT_LT(rb.velocity.x, 1) << "the new friction brakes the sled once it lands";
  float highest = 0;
  for (int i = 0; i < 20; ++i) {  // the ball lands after about 0.7 s and bounces back up
    step(1);
    highest = std::max(highest, ball.transform().position().y);
  }
  EXPECT_GT(highest, 2) << "the new bounciness throws the ball back up";
}

TEST_F(Bodies, AddingOrRemovingARigidbodyTurnsItsCollidersDynamicOrStatic) {
  wall("floor", {0, 0, 0}, {10, 1});
  GameObject& block = wall("block", {0, 3, 0}, {1, 1});
  GameObject& top = e.create_object("top", &block.transform());
  top.transform().set_local_position({0, 1, 0});
  top.add<BoxCollider>();
  step(10);
  EXPECT_FLOAT_EQ(block.transform().position().y, 3);  // static: no body of its own

  auto* rb = block.add<Rigidbody>();
  // Keeps the stack upright, so the child stays straight above the block and the heights below
  // hold.
  rb->freeze_rotation = true;
  step(60);
  EXPECT_NEAR(block.transform().position().y, 1.0f, 0.05f);  // both boxes fell as one body
  EXPECT_NEAR(top.transform().position().y, 2.0f, 0.05f);
  EXPECT_EQ(top.get<BoxCollider>()->attached_rigidbody(), rb);

  e.destroy(*rb);
  // The destroyed component goes only at the end of a frame, so a step has to pass before the
  // block counts as static again.
  step();
  block.transform().set_position({0, 5, 0});
  step(10);
  EXPECT_FLOAT_EQ(block.transform().position().y, 5);  // static again, and where code put it
  EXPECT_EQ(top.get<BoxCollider>()->attached_rigidbody(), nullptr);
  EXPECT_EQ(Physics::raycast({0, 10, 0}, {0, -1, 0})->object, &top);
  // The block at 5 puts its child at 6 with its top face at 6.5, and 10 - 6.5 = 3.5. The hit shows
  // that the child's collider followed the parent although neither has a body any more.
  EXPECT_NEAR(Physics::raycast({0, 10, 0}, {0, -1, 0})->distance, 3.5f, 1e-4);
}

// A collider handed from one body to another stays with the second when the first goes, whether the
// first goes in the same frame as the hand-over or later; one that stays behind on the first goes
// static with it.
TEST_F(Bodies, AColliderHandedToAnotherBodyStaysWithItWhenTheFirstBodyGoes) {
  for (bool same_frame : {true, false}) {
    SCOPED_TRACE(same_frame ? "in the frame of the hand-over" : "a step later");
    const float lane = same_frame ? 0 : 50;
    GameObject& first = crate("first", {0, lane, 0});
    GameObject& second = crate("second", {5, lane, 0});
    for (GameObject* o : {&first, &second}) o->get<Rigidbody>()->use_gravity = false;
    GameObject& handed = e.create_object("handed", &first.transform());
    handed.transform().set_local_position({0, 1, 0});
    handed.add<BoxCollider>();
    GameObject& kept = e.create_object("kept", &first.transform());
    kept.transform().set_local_position({0, -1, 0});
    kept.add<BoxCollider>();
    step();
    ASSERT_EQ(handed.get<BoxCollider>()->attached_rigidbody(), first.get<Rigidbody>());

    handed.transform().set_parent(&second.transform());
    if (!same_frame) step();
    e.destroy(*first.get<Rigidbody>());
    step();
    EXPECT_EQ(handed.get<BoxCollider>()->attached_rigidbody(), second.get<Rigidbody>());
    EXPECT_EQ(kept.get<BoxCollider>()->attached_rigidbody(), nullptr);
    const float before = handed.transform().position().y;
    second.get<Rigidbody>()->velocity = {0, 5, 0};
    step(10);
    // The handed box rose with its new body, and the physics finds it there; the other stayed where
    // the first body left it.
    EXPECT_GT(handed.transform().position().y, before + 0.5f);
    auto hit = Physics::raycast({0, lane + 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &handed);
    EXPECT_EQ(Physics::raycast({0, lane - 5, 0}, {0, 1, 0})->object, &kept);
  }
}

TEST(PhysicsReplay, TheSameSceneStepsToTheSameResult) {
  auto run = [] {
    engine::Engine local;
    local.time().fixed_delta = kDt;
    for (int i = 0; i < 6; ++i) {
      GameObject& o = local.create_object("crate");
      // Sideways offsets and growing tilts make the crates strike each other and tumble, so that a
      // difference in the order of solving would show in the result.
      o.transform().set_position({0.3f * float(i), 1.5f * float(i) + 1, 0});
      o.transform().set_euler({0, 0, 17.0f * float(i)});
      o.add<BoxCollider>();
      o.add<Rigidbody>();
    }
    local.create_object("floor").add<BoxCollider>()->size = {20, 1};
    for (int i = 0; i < 150; ++i) local.step_frame(kDt);
    std::vector<float> out;
    for (auto* rb : local.find_components<Rigidbody>()) {
      Vec3 p = rb->transform().position();
      out.insert(out.end(), {p.x, p.y, rb->transform().euler().z});
    }
    return out;
  };
  // Compares the floats exactly, with no tolerance: the replay must match bit for bit in value,
  // and the bodies must also be listed in the same order.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace physics_test

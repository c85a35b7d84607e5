// Triggers on a layer the physics tests itself tell the same story as those Box2D tests: one scripted
// scene is played with the reach layer in Box2D's tree and with it tested directly, and every
// notification, touching count and query answer of every step must come out the same.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

constexpr int kReach = 3;  // the triggers under test: they meet only kLead
constexpr int kLead = 4;
constexpr int kWalkers = 5;  // the walkers' own bodies, which pass through the lead and each other

// The scene, in an engine of its own for each way of testing the reach layer.
class ReachScene {
 public:
  explicit ReachScene(bool direct) {
    e.time().fixed_delta = kDt;
    e.gravity() = {0, -10, 0};
    for (int layer = 0; layer < 32; ++layer) Physics::set_layer_collision(kReach, layer, layer == kLead);
    Physics::set_layer_collision(kWalkers, kLead, false);
    Physics::set_layer_collision(kWalkers, kWalkers, false);
    engine::PhysicsSystem::of(e).set_layer_tested_directly(kReach, direct);
  }

  Log play() {
    GameObject& lead = body("lead", {0, 0, 0}, {0.6f, 1}, kLead);
    record(lead);
    GameObject& post = e.create_object("post");
    post.set_layer(kLead);
    post.transform().set_position({6, 0, 0});
    post.add<BoxCollider>()->size = {0.5f, 2};
    record(post);
    GameObject& stone = e.create_object("stone");
    stone.set_layer(kLead);
    stone.transform().set_position({-8, 0, 0});
    stone.add<BoxCollider>()->size = {0.5f, 0.5f};
    record(stone);
    walker("d", {-7.5f, 0, 0});  // falls asleep in the stone's reach; the stone is carried off
    GameObject& a = walker("a", {-4, 0, 0});     // walks past the lead and the post
    GameObject& b = walker("b", {0.5f, 0, 0});   // stands on the lead until it is destroyed
    GameObject& c = walker("c", {-0.5f, 0, 0});  // stands on the lead, its reach off for a while
    BoxCollider* c_reach = c.transform().children()[0]->game_object().get<BoxCollider>();
    for (int i = 0; i < 110; ++i) {
      a.transform().set_position({-4 + 0.15f * float(i), 0, 0});
      if (i == 20) c_reach->set_enabled(false);
      if (i == 24) c_reach->set_enabled(true);
      if (i == 30) e.destroy(b);
      if (i == 62) post.set_layer(0);  // leaves the layer the reach meets while a stands in it
      if (i == 65) post.set_layer(kLead);
      if (i == 68) a.get<Rigidbody>()->body_type = engine::RigidbodyType::Kinematic;  // meets no static
      if (i == 72) a.get<Rigidbody>()->body_type = engine::RigidbodyType::Dynamic;
      // c and the lead rest long enough to fall asleep together; then the lead is carried off.
      if (i == 100) lead.transform().set_position({0, 3, 0});
      if (i == 90) stone.transform().set_position({-8, -5, 0});
      e.step_frame(kDt);
      note_state(i);
    }
    return log;
  }

 private:
  GameObject& body(const std::string& name, Vec3 at, Vec2 size, int layer) {
    GameObject& o = e.create_object(name);
    o.set_layer(layer);
    o.transform().set_position(at);
    o.add<BoxCollider>()->size = size;
    o.add<Rigidbody>()->use_gravity = false;
    return o;
  }
  // A body carried by hand with a reach trigger on a child, as a creature is.
  GameObject& walker(const std::string& name, Vec3 at) {
    GameObject& o = body(name, at, {0.8f, 0.6f}, kWalkers);
    GameObject& reach = e.create_object(name + "-reach");
    reach.set_layer(kReach);
    reach.transform().set_parent(&o.transform(), false);
    auto* box = reach.add<BoxCollider>();
    box->size = {2.2f, 0.8f};
    box->offset = {0, 0.1f};
    box->is_trigger = true;
    record(reach);
    return o;
  }
  void record(GameObject& o) { o.add<Recorder>()->log = &log; }
  void note_state(int step_no) {
    std::string line = "step " + std::to_string(step_no) + ":";
    for (const char* name : {"a-reach", "b-reach", "c-reach", "d-reach", "lead", "post", "stone"})
      if (GameObject* o = e.find_object(name))
        if (auto* c = o->get<BoxCollider>()) line += " " + std::string(name) + "=" + std::to_string(c->touching());
    line += " ray:";
    for (auto& hit : Physics::raycast_all({-10, 0.3f, 0}, {1, 0, 0}, 30)) line += " " + hit.object->name();
    line += " circle:";
    for (GameObject* o : Physics::overlap_sphere({0, 0, 0}, 0.5f)) line += " " + o->name();
    log.push_back(line);
  }

  Log log;  // before the engine: its teardown still tells survivors of exits
  engine::Engine e;
};

bool has(const Log& log, const std::string& text) {
  for (const std::string& line : log)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(DirectTriggers, TellTheSameStoryAsBox2DsSensors) {
  Log tree = ReachScene(false).play();
  Log direct = ReachScene(true).play();
  for (size_t i = 0; i < std::min(tree.size(), direct.size()); ++i) ASSERT_EQ(direct[i], tree[i]) << "line " << i << " after " << (i > 0 ? tree[i - 1] : "");
  ASSERT_EQ(direct.size(), tree.size());

  // The scene does reach every path: enters, stays and exits on both sides, a body destroyed inside,
  // a collider switched off inside, a target leaving the layer, a kinematic carrier, a still target
  // carried off a sleeping trigger, and rays and circles that find the triggers.
  for (const char* line : {"a-reach trigger-enter lead", "lead trigger-exit a-reach", "a-reach trigger-enter post",
                           "post trigger-exit a-reach", "lead trigger-exit b-reach", "lead trigger-exit c-reach",
                           "c-reach trigger-stay lead", "c-reach trigger-exit lead", "c-reach c lead a-reach a post circle",
                           "circle: lead c c-reach", "stone trigger-exit d-reach"})
    EXPECT_TRUE(has(tree, line)) << line;
  EXPECT_GE(std::count(tree.begin(), tree.end(), "a-reach trigger-enter post"), 3);
}

TEST(DirectTriggers, ALayerOutOfRangeIsRefused) {
  engine::Engine e;
  EXPECT_THROW(engine::PhysicsSystem::of(e).set_layer_tested_directly(32, true), std::out_of_range);
  EXPECT_THROW(engine::PhysicsSystem::of(e).set_layer_tested_directly(-1, true), std::out_of_range);
}

}  // namespace
}  // namespace physics_test

// Tiny physics scenes built in code: an engine stepped one physics step per frame, boxes and balls
// placed by hand, and a component that writes down every notification it gets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace physics_test {

using engine::BoxCollider;
using engine::CircleCollider;
using engine::Collision;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::Vec2;
using engine::Vec3;

inline constexpr float kDt = 0.02f;

// Writes "<own name> <event> <other name>" into a shared log; keeps the last contact it saw.
class Recorder : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  Collision last{};

  void on_contact_enter(const Collision& c) override { note("enter", c); }
  void on_contact_stay(const Collision& c) override { note("stay", c); }
  void on_contact_exit(const Collision& c) override { note("exit", c); }
  void on_trigger_enter(GameObject& o) override { write("trigger-enter", o); }
  void on_trigger_stay(GameObject& o) override { write("trigger-stay", o); }
  void on_trigger_exit(GameObject& o) override { write("trigger-exit", o); }

 private:
  void note(const char* what, const Collision& c) {
    last = c;
    write(what, *c.other);
  }
  void write(const char* what, GameObject& other) {
    if (log) log->push_back(game_object().name() + " " + what + " " + other.name());
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() {
    e.time().fixed_delta = kDt;
    e.gravity() = {0, -10, 0};
  }

  // A static box (no Rigidbody): size in units, centred at `at`.
  GameObject& wall(const std::string& name, Vec3 at, Vec2 size, int layer = 0) {
    GameObject& o = e.create_object(name);
    o.set_layer(layer);
    o.transform().set_position(at);
    o.add<BoxCollider>()->size = size;
    return o;
  }
  // A dynamic body with one box collider.
  GameObject& crate(const std::string& name, Vec3 at, Vec2 size = {1, 1}, int layer = 0) {
    GameObject& o = wall(name, at, size, layer);
    o.add<Rigidbody>();
    return o;
  }
  Recorder& record(GameObject& o) {
    auto* r = o.add<Recorder>();
    r->log = &log;
    return *r;
  }
  // One frame that holds exactly one physics step.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) e.step_frame(kDt);
  }
  // The log since the last call.
  std::vector<std::string> take() {
    auto out = std::move(log);
    log.clear();
    return out;
  }

  std::vector<std::string> log;  // before the engine: its teardown still tells survivors of exits
  engine::Engine e;
};

}  // namespace physics_test

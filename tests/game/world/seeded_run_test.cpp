// A seeded run plays the same every time and on every build: a minute of a level, driven by a pilot
// on game time, ends in the same state twice in one process, and in the state pinned below, whichever
// compiler and standard library built the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "../../support/game_fixture.h"
#include "engine/console.h"
#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/MainView.h"

namespace {

// 64-bit FNV-1a over the exact bits of what it is fed.
class Digest {
 public:
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
  }
  void text(const std::string& s) {
    bytes(s.data(), s.size());
    bytes("", 1);
  }
  void number(float f) { bytes(&f, sizeof f); }
  void number(int i) { bytes(&i, sizeof i); }
  void vec(engine::Vec3 v) {
    number(v.x);
    number(v.y);
    number(v.z);
  }
  std::string hex() const {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
    return buf;
  }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

void HashObject(engine::Engine& e, const engine::GameObject& o, Digest& d) {
  d.number(o.instance_id());
  d.text(o.name());
  d.number(o.active_in_hierarchy() ? 1 : 0);
  const engine::Transform& t = o.transform();
  d.vec(t.position());
  engine::Quat q = t.rotation();
  d.number(q.x);
  d.number(q.y);
  d.number(q.z);
  d.number(q.w);
  d.vec(t.lossy_scale());
  for (auto& c : o.components()) {
    const engine::TypeInfo* type = e.registry().find(*c);
    d.text(type ? type->name : "?");
  }
  for (engine::Transform* child : t.children()) HashObject(e, child->game_object(), d);
}

// The run's state: every object with its transform and components, the lead animal's components with
// all their fields (its statistics among them), and the game flow's.
std::string StateDigest(engine::Engine& e) {
  Digest d;
  for (engine::GameObject* root : e.root_objects()) HashObject(e, *root, d);
  auto fields_of = [&](const engine::Component& c) {
    const engine::TypeInfo* type = e.registry().find(c);
    if (!type) return;
    d.text(type->name);
    for (auto& f : type->fields) d.text(f.name + "=" + engine::format_json(f.get(c)));
  };
  if (PlayerManager::instance)
    if (engine::GameObject* lead = PlayerManager::instance->GetMainPlayer().get())
      for (auto& c : lead->components()) fields_of(*c);
  if (MainManager::instance) fields_of(*MainManager::instance);
  d.text(e.active_scene());
  d.number(static_cast<int>(e.object_count()));
  return d.hex();
}

// A minute of a level picked by the seed, with the lead animal running, firing, jumping and sprinting
// on a beat of frames. Each run has an engine of its own.
class SeededRun : public GameFixture {
 public:
  void TestBody() override {}

  std::string Play() {
    e.random().seed(20261224);
    load("Start");
    EventManager::DispatchEvent(Events::ChoosePlayerNum, 1 + e.random().range(0, 22));
    MainManager::instance->NextLevel();
    step(0.5f);
    if (engine::GameObject* screen = UIManager::instance->Find("MainViewUI")) screen->get<MainView>()->ShowUI();
    for (int f = 0; f < 60 * 60; ++f) {
      if (InputManager* input = InputManager::instance) {
        input->LeftDown = (f / 240) % 4 != 3;  // runs right, with a pause now and then
        input->FireDown = true;
        if (f % 78 == 0) input->Jump();
        if (f % 300 == 150) input->Sprint();
      }
      e.step_frame(1.0f / 60.0f);
    }
    return StateDigest(e);
  }
};

std::string PlayOnce() { return std::make_unique<SeededRun>()->Play(); }

TEST(SeededRuns, AMinuteOfALevelEndsInThePinnedStateEveryTime) {
  const std::string first = PlayOnce();
  const std::string second = PlayOnce();
  EXPECT_EQ(first, second) << "two runs from the same seed in one process differ";
  // A change to the game's rules or content that changes this run is expected to change this value:
  // pin the new one after checking that a g++ build and a clang build both print it.
  EXPECT_EQ(first, "3ed523f7cfb454a6") << "the seeded run's state changed";
}

}  // namespace

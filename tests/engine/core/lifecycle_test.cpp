// The order in which the engine calls components, deferred destruction and weak handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/registry.h"

namespace {

// Records the order of engine callbacks and compares it with the expected one. Each hook of a
// Probe appends "label.hook" to the shared g_log, and the tests read that list back after
// creating, activating, stepping or destroying objects. Creation and activation write to the log
// at once, while start, updates and destruction need a step_frame, so many tests run one frame and
// clear the log before the part they check. The parameterised suite at the end reuses the same
// fixture with one probe of three that throws in a chosen hook.
std::vector<std::string> g_log;

class Probe : public engine::Component {
 public:
  // Read each time a hook runs. A probe made with add<Probe>() therefore logs "p.create" and
  // "p.enable" first, and a label assigned afterwards shows from "start" on.
  std::string label = "p";
  engine::Ref<engine::GameObject> partner;
  // Filled inside on_create, because a check after instantiate could not tell whether the
  // reference was set before or after that hook ran.
  std::string partner_seen_at_create;
  std::string throws_in;  // the hook ("start", "disable", "destroy") that throws

  void on_create() override {
    g_log.push_back(label + ".create");
    if (partner) partner_seen_at_create = partner->name();
  }
  void on_enable() override { g_log.push_back(label + ".enable"); }
  void on_start() override { log_and_maybe_throw("start"); }
  void on_fixed_step() override { g_log.push_back(label + ".fixed"); }
  void on_frame() override { g_log.push_back(label + ".frame"); }
  void on_late_frame() override { g_log.push_back(label + ".late"); }
  void on_disable() override { log_and_maybe_throw("disable"); }
  void on_destroy() override { log_and_maybe_throw("destroy"); }

 private:
  // Logs before it throws, so a failing hook still leaves its entry and the tests can count that
  // it was called exactly once.
  void log_and_maybe_throw(const std::string& hook) {
    g_log.push_back(label + "." + hook);
    if (hook == throws_in) throw std::runtime_error(label + " fails in " + hook);
  }
};

class EngineLifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is global and outlives each fixture, so entries of an earlier test would otherwise
    // stand in front of this one's.
    g_log.clear();
    // The strings are the keys a JSON template uses. throws_in is not registered, so tests set it
    // from code.
    e.registry().add<Probe>("Probe").field("label", &Probe::label).field("partner", &Probe::partner);
  }
  engine::Engine e;
};

TEST_F(EngineLifecycle, HooksRunInOrderWithinAFrame) {
  auto& o = e.create_object("o");
  o.add<Probe>();
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.create", "p.enable"}));
  g_log.clear();
  // The fixed step equals the frame length, so exactly one fixed step falls due: 0.02 / 0.02 = 1.
  e.time().fixed_delta = 0.02f;
  e.step_frame(0.02f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.start", "p.fixed", "p.frame", "p.late"}));
}

TEST_F(EngineLifecycle, StartWaitsForTheWholeTemplateAndReferencesResolve) {
  // The partner path starts at the root and names an object further down the tree, whose own
  // component is created after the one that refers to it.
  auto tmpl = engine::Json::parse(R"({
    "name": "root",
    "components": [{"type": "Probe", "label": "a", "partner": "child/leaf"}],
    "children": [{"name": "child", "children": [{"name": "leaf", "components": [{"type": "Probe", "label": "b"}]}]}]
  })");
  auto& root = e.instantiate(tmpl, "test");
  // Every creation runs before any start, and references are set before on_create.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
  EXPECT_EQ(root.get<Probe>()->partner_seen_at_create, "leaf");
  e.step_frame(0.001f);
  // The log was not cleared, so entries 0 to 3 are the creations checked above and the starts
  // follow at 4 and 5, in creation order.
  EXPECT_EQ(g_log[4], "a.start");
  EXPECT_EQ(g_log[5], "b.start");
}

TEST_F(EngineLifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  auto& o = e.create_object("o");
  auto* p = o.add<Probe>();
  auto handle = o.ref();
  auto comp = p->ref<Probe>();
  // Runs the start hook now, so that the log read at the end holds nothing but the destruction.
  e.step_frame(0.001f);
  // Only requests the destruction. The handle, the component and the lookup by id stay valid until
  // the next step_frame has finished.
  e.destroy(o);
  EXPECT_TRUE(handle) << "code later in the same frame still sees the object";
  EXPECT_EQ(e.find_object(o.instance_id()), &o);
  g_log.clear();
  e.step_frame(0.001f);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(comp);
  EXPECT_EQ(handle.get(), nullptr);
  // A destroyed object is not updated in the frame it goes; it is told it is going.
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.disable", "p.destroy"}));
}

TEST_F(EngineLifecycle, DestroyingAParentTakesItsChildren) {
  auto& parent = e.create_object("parent");
  // The second argument makes the new object a child of that transform.
  auto& child = e.create_object("child", &parent.transform());
  auto child_ref = child.ref();
  e.destroy(parent);
  e.step_frame(0.001f);
  EXPECT_FALSE(child_ref);
  EXPECT_EQ(e.object_count(), 0u);
}

TEST_F(EngineLifecycle, InactiveObjectsWaitForActivation) {
  // An object that begins inactive gets no hook at all, not even on_create, until it is first
  // activated.
  auto tmpl = engine::Json::parse(R"({"name": "off", "active": false, "components": [{"type": "Probe"}]})");
  auto& o = e.instantiate(tmpl, "test");
  e.step_frame(0.02f);
  EXPECT_TRUE(g_log.empty());
  o.set_active(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.create", "p.enable"}));
  g_log.clear();
  o.set_active(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.disable"}));
  // Create belongs to the first activation only, so this one logs just "p.enable". No frame ran
  // while the object was active, so start is still owed and comes in the next frame, after the
  // enable.
  o.set_active(true);
  e.step_frame(0.001f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.disable", "p.enable", "p.start", "p.frame", "p.late"}));
}

TEST_F(EngineLifecycle, InstanceIdsAreUniqueAcrossObjectsAndComponents) {
  // Objects and components share one set: 20 of each must give 40 entries, and an id used by both
  // kinds would make it smaller.
  std::set<int> ids;
  for (int i = 0; i < 20; ++i) {
    auto& o = e.create_object("o");
    ids.insert(o.instance_id());
    ids.insert(o.add<Probe>()->instance_id());
  }
  EXPECT_EQ(ids.size(), 40u);
}

TEST_F(EngineLifecycle, FixedStepsFollowScaledTime) {
  auto& o = e.create_object("o");
  o.add<Probe>();
  // A frame of zero length gets the start hook out of the way without letting game time pass, so
  // the step count below begins from zero.
  e.step_frame(0.0f);
  g_log.clear();
  e.time().time_scale = 0.5f;
  e.step_seconds(1.0f, 0.01f);  // half a second of game time: 25 steps of 0.02 s
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p.fixed"), 25);
  g_log.clear();
  e.time().time_scale = 0;
  e.step_seconds(1.0f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p.fixed"), 0);
  EXPECT_GT(std::count(g_log.begin(), g_log.end(), "p.frame"), 0) << "frames still run at time scale 0";
}

TEST_F(EngineLifecycle, ASlowFrameCatchesUpOnlyUpToTheCap) {
  auto& o = e.create_object("o");
  o.add<Probe>();
  e.step_frame(0);
  g_log.clear();
  e.step_frame(1.0f);  // 50 steps due, at most 5 taken
  // Compared with the engine's own setting, so the test holds if the cap is changed to another
  // value below the 50 steps due.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p.fixed"), e.time().max_fixed_steps_per_frame);
}

// A hook that throws in the middle of a batch: the error reaches the caller of the frame once the
// batch is done, and every other component of the batch still starts, or still goes.
struct ThrowingHook {
  // Matched against the hook names Probe logs, and also used to build the test's name, where gtest
  // accepts only letters, digits and underscores.
  const char* hook;
  bool whole_object;  // destroy the objects (else only their components)
};

class ThrowingHooks : public EngineLifecycle, public ::testing::WithParamInterface<ThrowingHook> {};

TEST_P(ThrowingHooks, LeaveNoComponentHalfStartedOrNeverDestroyed) {
  const ThrowingHook& c = GetParam();
  // Weak handles instead of pointers, since the objects and probes may be gone when they are
  // checked.
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<engine::Ref<Probe>> probes;
  for (std::string label : {"a", "b", "c"}) {
    auto& o = e.create_object(label);
    auto* p = o.add<Probe>();
    p->label = label;
    // The middle probe fails, so there is one neighbour handled before it and one after it. The
    // one after it shows that the batch goes on.
    if (label == "b") p->throws_in = c.hook;
    objects.push_back(o.ref());
    probes.push_back(p->ref<Probe>());
  }
  if (std::string(c.hook) == "start") {
    EXPECT_THROW(e.step_frame(0.001f), std::runtime_error);
    for (const char* s : {"a.start", "b.start", "c.start"})
      EXPECT_EQ(std::count(g_log.begin(), g_log.end(), s), 1) << s;
    g_log.clear();
    e.step_frame(0.001f);
    // Updates go phase by phase: all frame hooks, then all late hooks. The probe that threw in
    // start counts as started and is updated like the others.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.frame", "b.frame", "c.frame", "a.late", "b.late", "c.late"}))
        << "nobody is started twice, and all of them run";
    // The start case ends here, so its whole_object value affects only the test's name.
    return;
  }
  // All three must be started before they are destroyed; clearing the log then leaves only what
  // the destruction writes.
  e.step_frame(0.001f);
  g_log.clear();
  for (size_t i = 0; i < objects.size(); ++i) {
    if (c.whole_object)
      e.destroy(*objects[i]);
    else
      e.destroy(*probes[i]);
  }
  EXPECT_THROW(e.step_frame(0.001f), std::runtime_error);
  // Holds for the "disable" cases too: a probe that throws in disable must still get its destroy
  // call, exactly once.
  for (const char* s : {"a.destroy", "b.destroy", "c.destroy"})
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), s), 1) << s;
  for (auto& p : probes) EXPECT_FALSE(p);
  EXPECT_TRUE(e.components().empty());
  // Destroying only the components leaves the three objects in place, now empty.
  EXPECT_EQ(e.object_count(), c.whole_object ? 0u : 3u);
  // The error is reported once. The next frame must neither raise it again nor retry the destroyed
  // probes.
  EXPECT_NO_THROW(e.step_frame(0.001f));
}

INSTANTIATE_TEST_SUITE_P(Batches, ThrowingHooks,
                         ::testing::Values(ThrowingHook{"start", true}, ThrowingHook{"destroy", true},
                                           ThrowingHook{"disable", true}, ThrowingHook{"destroy", false},
                                           ThrowingHook{"disable", false}),
                         [](const auto& info) {
                           // gtest needs unique names, and the hook alone would repeat: "destroy"
                           // gives destroyObject and destroyComponent.
                           return std::string(info.param.hook) + (info.param.whole_object ? "Object" : "Component");
                         });

// Nothing is asserted here. A destructor is noexcept by default, so an exception leaving it would
// end the whole test program through std::terminate.
TEST_F(EngineLifecycle, AThrowingHookDoesNotStopTheEngineFromClosing) {
  auto& o = e.create_object("o");
  o.add<Probe>()->throws_in = "destroy";
  e.step_frame(0.001f);
  // The fixture's engine goes at the end of the test: its destructor must not throw.
}

}  // namespace

// The event bus: listener identity, order, nesting, payload types that do not match, and listeners
// that go with the components that subscribed them (also while a dispatch is under way).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/registry.h"
#include "game/core/BusConsole.h"
#include "game/core/EventManager.h"

#include "../../support/console_run.h"

namespace {

// The handlers below append to this one log in call order, so a single vector comparison checks
// who ran, how often and in what sequence. It is a global that outlives each test, so SetUp
// empties it, and tests clear it again between steps whose calls must not mix.
std::vector<std::string> g_calls;

// Offers one handler for each payload kind (none, integer, text, real), so the same object can be
// subscribed with a signature that fits a dispatch or one that does not. The label tells instances
// apart in the log.
class Listener : public engine::Component {
 public:
  std::string label;
  void OnNone() { g_calls.push_back(label); }
  void OnInt(int v) { g_calls.push_back(label + ":" + std::to_string(v)); }
  void OnText(const std::string& t) { g_calls.push_back(label + ":" + t); }
  // Logs only that a real value arrived, not the value, so expectations do not depend on how a
  // float is printed.
  void OnFloat(float) { g_calls.push_back(label + ":float"); }
};

// Gives each test an engine with three listeners on separate objects, none of them subscribed yet.
// A test subscribes the ones it needs.
class Bus : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Listener& make(const std::string& label) {
    auto& l = *e.create_object(label).add<Listener>();
    l.label = label;
    return l;
  }
  // Must stay declared before a, b and c: members are initialised in declaration order, and make()
  // creates its objects in this engine.
  engine::Engine e;
  Listener& a = make("a");
  Listener& b = make("b");
  Listener& c = make("c");
};

// Dispatching a known event with a value of another type does not compile.
template <class N, class V>
concept Dispatchable = requires(N n, V v) { EventManager::DispatchEvent(n, v); };
// These checks run at compile time. A literal such as "70" is accepted for the text event because
// it converts to a string, while a number is refused, so a balance has to be turned into text
// before it is dispatched.
static_assert(Dispatchable<decltype(Events::ChoosePlayerNum), int>);
static_assert(Dispatchable<decltype(Events::Diamond), const char*>);
static_assert(!Dispatchable<decltype(Events::ChoosePlayerNum), std::string>);
static_assert(!Dispatchable<decltype(Events::Diamond), int>);
static_assert(!Dispatchable<decltype(Events::EnemyDamaged), float>);

// A name nobody ever subscribed to and a name whose last listener has left must behave alike: the
// dispatch returns quietly.
TEST_F(Bus, DispatchWithoutListenersDoesNothing) {
  EventManager::DispatchEvent("Nobody");
  EventManager::AddEvent("E", &a, &Listener::OnNone);
  EventManager::RemoveEvent("E", &a, &Listener::OnNone);
  EXPECT_FALSE(EventManager::HasEntry("E")) << "the last removal drops the name";
  EventManager::DispatchEvent("E");
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(Bus, OrderDuplicatesAndIdentityByOwnerAndHandler) {
  EventManager::AddEvent("E", &a, &Listener::OnNone);
  EventManager::AddEvent("E", &b, &Listener::OnNone);
  // A repeated subscription is kept as a second entry, not merged, so a is called twice by one
  // dispatch and needs two removals to fall silent.
  EventManager::AddEvent("E", &a, &Listener::OnNone);
  EventManager::DispatchEvent("E");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a"}));
  g_calls.clear();
  // A listener built afresh from the same owner and handler removes the first registered copy.
  EventManager::RemoveEvent("E", &a, &Listener::OnNone);
  EventManager::RemoveEvent("E", &c, &Listener::OnNone);  // never registered: nothing
  EventManager::RemoveEvent("E", &b, &Listener::OnInt);   // same owner, other handler: nothing
  EventManager::DispatchEvent("E");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "a"}));
  g_calls.clear();
  // The list is b, a at this point. Removing b leaves a, and adding b again appends it, which
  // gives a, b.
  EventManager::RemoveEvent("E", &b, &Listener::OnNone);
  EventManager::AddEvent("E", &b, &Listener::OnNone);
  EventManager::DispatchEvent("E");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"})) << "re-subscribing moves to the end";
}

class Nester : public engine::Component {
 public:
  void Outer() {
    g_calls.push_back("outer-begin");
    // Runs inside the handler of another event. The listener's entry must land between the two
    // markers, which shows that a dispatch is carried out on the spot and not queued.
    EventManager::DispatchEvent("Inner", 7);
    g_calls.push_back("outer-end");
  }
};

// The second listener of "Outer" comes last in the log: the outer dispatch resumes its own list
// only after the first handler, with everything nested in it, has returned.
TEST_F(Bus, ANestedDispatchCompletesFirst) {
  auto& n = *e.create_object("n").add<Nester>();
  EventManager::AddEvent("Outer", &n, &Nester::Outer);
  EventManager::AddEvent("Outer", &a, &Listener::OnNone);
  EventManager::AddEvent("Inner", &b, &Listener::OnInt);
  EventManager::DispatchEvent("Outer");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"outer-begin", "b:7", "outer-end", "a"}));
}

// The typed constant and the plain string lead to the same listener list, so a and b both hear one
// dispatch and are listed in the order they subscribed.
TEST_F(Bus, KnownNamesCarryTheirPayload) {
  EventManager::AddEvent(Events::Diamond, &a, &Listener::OnText);
  EventManager::AddEvent("Diamond", &b, &Listener::OnText);  // a name known only at run time
  EventManager::AddEvent(Events::ChoosePlayerNum, &c, &Listener::OnInt);
  EventManager::DispatchEvent(Events::Diamond, "70");
  EventManager::DispatchEvent(Events::ChoosePlayerNum, 3);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:70", "b:70", "c:3"}));
  auto listeners = EventManager::Listeners("Diamond");
  ASSERT_EQ(listeners.size(), 2u);
  EXPECT_EQ(listeners[0].owner_id, a.instance_id());
  EXPECT_EQ(listeners[1].payload, "text");
}

// Listeners are checked one at a time during the dispatch, not all beforehand. Sending 5 logs
// "a:5" and then throws at b, which wants a float; sending nothing already throws at a, so the log
// stays empty. In both cases c is not reached.
TEST_F(Bus, AMismatchedPayloadStopsAtThatListener) {
  struct Case {
    const char* what;
    void (*dispatch)();
    std::vector<std::string> mentions;
  } cases[] = {
      {"int to a float listener", [] { EventManager::DispatchEvent("E", 5); }, {"\"E\"", "float", "integer"}},
      {"no argument to an integer listener", [] { EventManager::DispatchEvent("E"); }, {"\"E\"", "integer", "none"}},
  };
  for (auto& k : cases) {
    // The listeners belong to the fixture and outlive a single case, so without this the second
    // case would run with the first one's subscriptions still in place.
    EventManager::RemoveAllEvents();
    g_calls.clear();
    EventManager::AddEvent("E", &a, &Listener::OnInt);
    EventManager::AddEvent("E", &b, &Listener::OnFloat);
    EventManager::AddEvent("E", &c, &Listener::OnInt);
    try {
      k.dispatch();
      FAIL() << k.what;
    } catch (const EventTypeError& err) {
      // The message must name the event in quotes, the type the listener takes and the type that
      // was sent.
      for (auto& m : k.mentions) EXPECT_NE(std::string(err.what()).find(m), std::string::npos) << err.what();
    }
    EXPECT_LE(g_calls.size(), 1u) << k.what << ": nothing after the mismatch runs";
    // rfind with position 0 is a starts-with test: the one entry allowed here is a's.
    for (auto& call : g_calls) EXPECT_EQ(call.rfind("a", 0), 0u) << k.what;
  }
}

// A subscriber that, when called, destroys other subscribers (or their objects), and one that
// dispatches from its own destruction, the way dying enemies and skills will.
class Killer : public engine::Component {
 public:
  // Held as refs, which turn false once the target is gone. The killer stays subscribed and is
  // called again after its victims have died, and it must not touch them then.
  std::vector<engine::Ref<engine::Component>> victims;
  // Chooses between destroying the victim's object with all it carries and destroying the listener
  // component alone. Subscriptions must vanish either way.
  bool whole_objects = true;
  void OnNone() {
    g_calls.push_back("killer");
    for (auto& v : victims)
      if (v) whole_objects ? engine().destroy(v->game_object()) : engine().destroy(*v);
  }
};

class LastWords : public engine::Component {
 public:
  void on_destroy() override { EventManager::DispatchEvent("E"); }
};

TEST_F(Bus, DestroyedSubscribersAreNeverCalledAndTheirEntriesGo) {
  struct Case {
    const char* what;
    bool whole_objects;
  } cases[] = {{"objects destroyed", true}, {"components destroyed alone", false}};
  for (auto& k : cases) {
    // A new engine for each case, because the killer survives its case and would otherwise still
    // be counted in the next one.
    engine::Engine fresh;
    g_calls.clear();
    auto make_in = [&](const std::string& label) -> Listener& {
      auto& l = *fresh.create_object(label).add<Listener>();
      l.label = label;
      return l;
    };
    Listener& x = make_in("x");
    Listener& y = make_in("y");
    auto& killer = *fresh.create_object("killer").add<Killer>();
    killer.whole_objects = k.whole_objects;
    killer.victims = {x.ref(), y.ref()};
    EventManager::AddEvent("E", &x, &Listener::OnNone);
    EventManager::AddEvent("E", &killer, &Killer::OnNone);
    EventManager::AddEvent("E", &y, &Listener::OnNone);
    // Only y listens to "Other", so its destruction has to remove the name itself and not just one
    // entry.
    EventManager::AddEvent("Other", &y, &Listener::OnInt);
    // Destruction takes effect at the end of the frame: the rest of this dispatch still reaches y.
    EventManager::DispatchEvent("E");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x", "killer", "y"})) << k.what;
    fresh.step_frame(1.0f / 60);
    g_calls.clear();
    EventManager::DispatchEvent("E");
    EventManager::DispatchEvent("Other", 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"killer"})) << k.what;
    EXPECT_EQ(EventManager::ListenerCount("E"), 1u) << k.what;
    EXPECT_FALSE(EventManager::HasEntry("Other")) << k.what << ": the name goes with its last owner";
  }
}

TEST_F(Bus, ADispatchFromADyingComponentSkipsThoseAlreadyFreed) {
  // In one destruction batch: b goes first and is freed, then c's last words dispatch to b and a.
  // Then a whole tree goes with dispatches from inside it, and last the engine itself.
  auto& words = *c.game_object().add<LastWords>();
  EventManager::AddEvent("E", &a, &Listener::OnNone);
  EventManager::AddEvent("E", &b, &Listener::OnNone);
  // The order of these two calls matters: b is freed before the last words are sent, so the
  // dispatch must find a alone.
  e.destroy(b);
  e.destroy(words);
  e.step_frame(1.0f / 60);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a"}));

  g_calls.clear();
  auto& root = e.create_object("root");
  for (int i = 0; i < 3; ++i) {
    auto& child = e.create_object("child", &root.transform());
    auto& l = *child.add<Listener>();
    l.label = "child" + std::to_string(i);
    EventManager::AddEvent("E", &l, &Listener::OnNone);
    // Added after the Listener on the same object. By the time the last words are sent that
    // Listener is already off the bus, so child0 reaches a, child1 and child2, child1 reaches a
    // and child2, and child2 reaches only a: six calls.
    child.add<LastWords>();
  }
  e.destroy(root);
  e.step_frame(1.0f / 60);
  // Each child's last words reach the siblings whose destruction has not run yet, never the ones before.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "child1", "child2", "a", "child2", "a"}));
  EXPECT_EQ(EventManager::ListenerCount("E"), 1u) << "only a is left";

  // Held by pointer so that the engine can be torn down in the middle of the test. The fixture's
  // own listener a is still subscribed to the same name under the other engine, and it must stay
  // silent too.
  auto doomed = std::make_unique<engine::Engine>();
  auto& l = *doomed->create_object("l").add<Listener>();
  EventManager::AddEvent("E", &l, &Listener::OnNone);
  doomed->create_object("w").add<LastWords>();
  g_calls.clear();
  doomed.reset();  // tears down root by root, with last words from the dying objects
  EXPECT_TRUE(g_calls.empty()) << "l went with its object before w spoke";
}

TEST(BusPerEngine, ANewEngineStartsWithAnEmptyBus) {
  {
    // The inner scope ends this engine before the second is built. The Bus fixture is not used
    // because it would keep an engine of its own alive throughout.
    engine::Engine first;
    auto& l = *first.create_object("l").add<Listener>();
    EventManager::AddEvent("E", &l, &Listener::OnNone);
    EXPECT_TRUE(EventManager::HasEntry("E"));
  }
  engine::Engine second;
  EXPECT_FALSE(EventManager::HasEntry("E"));
  EXPECT_TRUE(EventManager::Names().empty());
}

TEST_F(Bus, TheConsoleDispatchesWithTheEventsOwnPayloadAndListsTheListeners) {
  // Must come before the script runs, as the script's lines depend on the commands added here.
  RegisterBusConsole(e.registry());
  EventManager::AddEvent(Events::ChoosePlayerNum, &a, &Listener::OnInt);
  EventManager::AddEvent(Events::AddEnergy, &b, &Listener::OnFloat);
  EventManager::AddEvent(Events::Diamond, &c, &Listener::OnText);
  EventManager::AddEvent(Events::LevelUp, &a, &Listener::OnNone);
  EventManager::AddEvent("Homemade", &b, &Listener::OnInt);
  ConsoleRun r = ConsoleRun::of(e,
                                "event ChoosePlayerNum 7\n"
                                "event AddEnergy 3\n"  // an integer written for a real payload
                                "event Diamond \"120\"\n"
                                "event LevelUp\n"
                                "event Homemade 4\n"
                                "listeners ChoosePlayerNum\n"
                                "events\n"
                                "event ChoosePlayerNum \"seven\"\n"
                                "event LevelUp 1\n"
                                "event ChoosePlayerNum\n"
                                "event EnemyDamaged 1\n");
  // The console turns the written 3 into a real for AddEnergy, whereas a direct dispatch of an
  // integer to a float listener throws. The four faulty lines at the end of the script add no
  // calls.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:7", "b:float", "c:120", "a", "b:4"}));
  // Only the two listing commands print anything. The names come out in alphabetical order, not in
  // the order of subscription.
  EXPECT_EQ(r.out, "[{\"owner\": " + std::to_string(a.instance_id()) +
                       ", \"type\": \"" + a.type_name() + "\", \"payload\": \"integer\"}]\n"
                       "[\"AddEnergy\", \"ChoosePlayerNum\", \"Diamond\", \"Homemade\", \"LevelUp\"]\n");
  // One bad line is enough for a failing exit code, yet the run goes on: all four bad lines are
  // reported, one line of error text each.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 4) << "a payload of the wrong kind, or missing, is an error";
}

}  // namespace

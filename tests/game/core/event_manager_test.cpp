// The event bus: listener identity, order, nesting, and payload types that do not match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventManager.h"

namespace {

std::vector<std::string> g_calls;

struct Listener {
  std::string name;
  void OnNone() { g_calls.push_back(name); }
  void OnInt(int v) { g_calls.push_back(name + ":" + std::to_string(v)); }
  void OnText(const std::string& t) { g_calls.push_back(name + ":" + t); }
  void OnFloat(float) { g_calls.push_back(name + ":float"); }
};

class Bus : public ::testing::Test {
 protected:
  void SetUp() override {
    EventManager::RemoveAllEvents();
    g_calls.clear();
  }
  void TearDown() override { EventManager::RemoveAllEvents(); }
  Listener a{"a"}, b{"b"}, c{"c"};
};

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
  EventManager::AddEvent("E", &a, &Listener::OnNone);
  EventManager::DispatchEvent("E");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a"}));
  g_calls.clear();
  // A listener built afresh from the same owner and handler removes the first registered copy.
  EventManager::RemoveEvent("E", &a, &Listener::OnNone);
  EventManager::RemoveEvent("E", &c, &Listener::OnNone);  // never registered: nothing
  EventManager::DispatchEvent("E");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "a"}));
  g_calls.clear();
  EventManager::RemoveEvent("E", &b, &Listener::OnNone);
  EventManager::AddEvent("E", &b, &Listener::OnNone);
  EventManager::DispatchEvent("E");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"})) << "re-subscribing moves to the end";
}

struct Nester {
  void Outer() {
    g_calls.push_back("outer-begin");
    EventManager::DispatchEvent("Inner", 7);
    g_calls.push_back("outer-end");
  }
};

TEST_F(Bus, ANestedDispatchCompletesFirst) {
  Nester n;
  EventManager::AddEvent("Outer", &n, &Nester::Outer);
  EventManager::AddEvent("Outer", &a, &Listener::OnNone);
  EventManager::AddEvent("Inner", &b, &Listener::OnInt);
  EventManager::DispatchEvent("Outer");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"outer-begin", "b:7", "outer-end", "a"}));
}

TEST_F(Bus, TextPayloadReachesEveryListener) {
  EventManager::AddEvent("Diamond", &a, &Listener::OnText);
  EventManager::AddEvent("Diamond", &b, &Listener::OnText);
  EventManager::DispatchEvent("Diamond", std::string("70"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:70", "b:70"}));
}

TEST_F(Bus, AMismatchedPayloadStopsAtThatListener) {
  struct Case {
    const char* what;
    void (*dispatch)();
    std::vector<std::string> mentions;
  } cases[] = {
      {"int to a float listener", [] { EventManager::DispatchEvent("E", 5); }, {"\"E\"", "float", "integer"}},
      {"no argument to an integer listener", [] { EventManager::DispatchEvent("E"); }, {"\"E\"", "integer", "none"}},
  };
  for (auto& c : cases) {
    EventManager::RemoveAllEvents();
    g_calls.clear();
    EventManager::AddEvent("E", &a, &Listener::OnInt);
    EventManager::AddEvent("E", &b, &Listener::OnFloat);
    EventManager::AddEvent("E", &this->c, &Listener::OnInt);
    try {
      c.dispatch();
      FAIL() << c.what;
    } catch (const EventTypeError& e) {
      for (auto& m : c.mentions) EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
    }
    EXPECT_LE(g_calls.size(), 1u) << c.what << ": nothing after the mismatch runs";
    for (auto& call : g_calls) EXPECT_EQ(call.rfind("a", 0), 0u) << c.what;
  }
}

}  // namespace

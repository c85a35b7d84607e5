// Which component a widget's binding "Type.Operation(args)" reaches, and what it is called with.
#include "engine/ui/binding.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/registry.h"
#include "engine/ui/slider.h"

namespace {

// Checks which component a binding text reaches on a small screen built from JSON. Handlers with
// different labels sit on the root, on Panel and on a hidden grandchild, and log their calls under
// their own label, so the log tells which one was reached. The tests start the search from an
// object looked up by path, or let a slider fire its binding. The types have to be registered
// before the screen is instantiated, because its JSON names them.
class Handler : public engine::Component {
 public:
  std::string label;
  std::vector<std::string> calls;
  void Hit(std::string what) { calls.push_back(label + ":" + what); }
  void Both(std::string what, float v) {
    // The value is logged as whole hundredths with the rest cut off, so 0.25 reads "=25" and no
    // float formatting enters the comparison.
    calls.push_back(label + ":" + what + "=" + std::to_string(int(v * 100)));
  }
  void Ping() { calls.push_back(label + ":ping"); }
};

class Manager : public engine::Component {
 public:
  // Static, so it outlives the engine of each test; TearDown clears it so that the next test does
  // not start with a pointer into a destroyed engine.
  static Manager* instance;
  int pings = 0;
  void Ping() { ++pings; }
};
Manager* Manager::instance = nullptr;

class Bindings : public ::testing::Test {
 protected:
  void SetUp() override {
    e.registry()
        .add<Handler>("Handler")
        .field("label", &Handler::label)
        .op("Hit", &Handler::Hit)
        .op("Both", &Handler::Both)
        .op("Ping", &Handler::Ping);
    e.registry().add<Manager>("Manager").singleton(&Manager::instance).op("Ping", &Manager::Ping);
    screen_ = &e.instantiate(engine::Json::parse(R"({"name": "Screen",
      "components": [{"type": "Handler", "label": "screen"}],
      "children": [
        {"name": "Panel", "components": [{"type": "Handler", "label": "panel"}],
         "children": [{"name": "Button"}]},
        {"name": "Side", "children": [{"name": "Deep", "active": false,
                                       "components": [{"type": "Handler", "label": "deep"}]}]},
        {"name": "Lone"}]})"),
                             "UI/Test");
  }
  void TearDown() override { Manager::instance = nullptr; }
  engine::GameObject& at(const std::string& path) { return screen_->transform().find(path)->game_object(); }
  // Joins the logs handler by handler, not in the order the calls were made. A test that reaches
  // two handlers sees all lines of one before those of the other.
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (Handler* h : e.find_components<Handler>()) out.insert(out.end(), h->calls.begin(), h->calls.end());
    return out;
  }
  engine::Engine e;
  engine::GameObject* screen_ = nullptr;
};

TEST_F(Bindings, TheStartObjectAndItsParentsComeFirstNearestFirst) {
  // Button has no Handler of its own, so the search climbs to Panel. Lone has none either and its
  // parent is the root, hence "screen:c", which calls() lists first although it was called last.
  engine::call_binding("Handler.Hit(\"a\")", at("Panel/Button"));
  engine::call_binding("Handler.Hit(\"b\")", at("Panel"));
  engine::call_binding("Handler.Hit(\"c\")", at("Lone"));
  EXPECT_EQ(calls(), (std::vector<std::string>{"screen:c", "panel:a", "panel:b"}));
}

TEST_F(Bindings, ThenTheWholeScreenThenTheSingletonThenAnyLiveComponent) {
  // "Deep" is reached through the screen search once nothing on the way up has the type.
  auto& other = e.create_object("Elsewhere");
  other.add<Handler>()->label = "elsewhere";
  screen_->get<Handler>()->set_enabled(true);
  // Side's parent wins over Deep, although Deep lies below Side: the way up is tried before the
  // rest of the screen.
  EXPECT_EQ(engine::find_binding_target("Handler", at("Side")), screen_->get<Handler>());
  e.destroy(*screen_->get<Handler>());
  e.destroy(*at("Panel").get<Handler>());
  // The frame step lets the destroyed handlers go before the next search, so that it can only find
  // what is left.
  e.step_frame(1.0f / 60);
  EXPECT_EQ(engine::find_binding_target("Handler", at("Side")), at("Side/Deep").get<Handler>())
      << "a hidden object of the screen still counts";
  e.destroy(*at("Side/Deep").get<Handler>());
  e.step_frame(1.0f / 60);
  EXPECT_EQ(engine::find_binding_target("Handler", at("Side")), other.get<Handler>())
      << "any live one at last";

  auto& m1 = e.create_object("M1");
  m1.add<Manager>();
  auto& m2 = e.create_object("M2");
  // The singleton is the manager made second, so a search that simply took the first live Manager
  // would ping m1 and fail here.
  Manager::instance = m2.add<Manager>();
  engine::call_binding("Manager.Ping()", at("Lone"));
  EXPECT_EQ(Manager::instance->pings, 1) << "the singleton before other live managers";
  EXPECT_EQ(m1.get<Manager>()->pings, 0);
}

TEST_F(Bindings, AWidgetsTargetDecidesWhereTheSearchStarts) {
  auto& slider = *at("Lone").add<engine::Slider>();
  // Without a target the search would start at Lone and climb to the root's handler; the label
  // "panel" in the log proves the target was used.
  slider.target = at("Panel").ref();
  slider.on_change = "Handler.Both(\"volume\")";
  slider.set_value(0.25f);
  // Hit takes one text and the binding already gives it, so the new value 0.5 is left out. Both
  // takes a text and a float, so there 0.25 filled the second place.
  slider.on_change = "Handler.Hit(\"no value\")";
  slider.set_value(0.5f);
  EXPECT_EQ(calls(), (std::vector<std::string>{"panel:volume=25", "panel:no value"}))
      << "the value is appended only when the operation takes one more argument";
}

TEST_F(Bindings, BrokenBindingsNameWhatIsWrong) {
  struct Case {
    const char* binding;
    const char* says;
  };
  for (Case c :
       {Case{"Handler", "Type.Operation"}, Case{"Nobody.Hit()", "unknown type \"Nobody\""},
        Case{"Handler.Kick()", "no operation \"Kick\""}, Case{"Handler.Hit(1, 2)", "different number"},
        Case{"Handler.Hit(oops)", "not JSON literals"}, Case{"Handler.Hit(3)", "expected a text"}}) {
    try {
      engine::call_binding(c.binding, at("Lone"));
      // Reached only when nothing was thrown. It does not end the test, so the remaining cases
      // still run.
      ADD_FAILURE() << c.binding << " did not fail";
    } catch (const engine::ContentError& err) {
      EXPECT_NE(std::string(err.what()).find(c.says), std::string::npos) << c.binding << ": " << err.what();
      EXPECT_NE(std::string(err.what()).find("Lone"), std::string::npos)
          << "names the object: " << err.what();
    }
  }
  // Destroying the root takes the handlers of its children along, which leaves no Handler for even
  // the last stage of the search.
  e.destroy(*screen_);
  e.step_frame(1.0f / 60);
  auto& alone = e.create_object("Alone");
  EXPECT_THROW(engine::call_binding("Handler.Ping()", alone), engine::ContentError) << "no Handler is left";
  EXPECT_NO_THROW(engine::call_binding("", alone)) << "an empty binding does nothing";
}

}  // namespace

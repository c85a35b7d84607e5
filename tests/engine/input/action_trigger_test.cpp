// Keys and controller buttons reach the on-screen buttons' operations, and the touch controls hide
// while they are in use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/registry.h"

namespace {

using engine::Action;
using engine::Device;
using engine::Input;

// Stands in for the game's button component: records the operations called on it.
class Pad : public engine::Component {
 public:
  // Static, so it outlives the engine of each test; the fixture registers its address as the
  // singleton and empties it again in TearDown.
  static Pad* instance;
  std::vector<std::string> calls;
  // The code becomes part of the entry, so ButtonDown(1) is recorded as "down1" and one comparison
  // checks the operation, its argument and the order.
  void ButtonDown(int code) { calls.push_back("down" + std::to_string(code)); }
  void ButtonUp(int code) { calls.push_back("up" + std::to_string(code)); }
  void Jump() { calls.push_back("jump"); }
  // The entry is written before the object goes inactive. With the Pad on a screen's root, this
  // takes the whole screen away in the middle of the press.
  void Hide() {
    calls.push_back("hide");
    game_object().set_active(false);
  }
};
Pad* Pad::instance = nullptr;

class ActionTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type and operation names given here are the ones the JSON uses in strings such as
    // "Pad.ButtonDown(1)", so this has to run before any screen is built.
    e.registry()
        .add<Pad>("Pad")
        .singleton(&Pad::instance)
        .op("ButtonDown", &Pad::ButtonDown)
        .op("ButtonUp", &Pad::ButtonUp)
        .op("Jump", &Pad::Jump)
        .op("Hide", &Pad::Hide);
    Input::set_window_size(1920, 1080);
  }
  // The engine is a member and dies only after TearDown, taking its Pads along; a pointer left
  // here would dangle into the next test.
  void TearDown() override { Pad::instance = nullptr; }
  engine::GameObject& build(const std::string& json) {
    return e.instantiate(engine::Json::parse(json), "test screen");
  }
  // Input set between two calls is seen by the triggers in the next call, so a test decides what
  // falls into one frame by where it calls this.
  void frame() { e.step_frame(1.0f / 60.0f); }
  engine::Engine e;
};

// A screen whose root carries the triggers and whose controls sit in a container that may hide.
const char* kScreen = R"J({
  "name": "Screen",
  "components": [
    {"type": "ActionTrigger", "action": "Left", "on_press": "Pad.ButtonDown(1)", "on_release": "Pad.ButtonUp(1)",
     "target": "Controls/LeftButton"},
    {"type": "ActionTrigger", "action": "Jump", "on_press": "Pad.Jump()", "target": "Controls/JumpButton"},
    {"type": "TouchControls", "target": "Controls"}
  ],
  "children": [
    {"name": "Controls", "children": [
      {"name": "LeftButton", "components": [{"type": "Pad"}]},
      {"name": "JumpButton", "components": [{"type": "Pad"}]}
    ]}
  ]
})J";

TEST_F(ActionTriggerTest, KeysPressAndReleaseTheButtonTheyStandFor) {
  auto& screen = build(kScreen);
  // The path starts below the root, so the root's own name is not in it. Each button has its own
  // Pad, which shows which target a trigger reached.
  Pad* left = screen.transform().find("Controls/LeftButton")->game_object().get<Pad>();
  Pad* jump = screen.transform().find("Controls/JumpButton")->game_object().get<Pad>();
  // The screen gets one frame before the first key: a key already down when a trigger first runs
  // is not a press for it.
  frame();
  // The release further down names the same source number as this press, so it ends exactly this
  // one.
  Input::set_source(Action::Left, 80, true, Device::Keyboard);
  frame();
  frame();  // held, no second press
  Input::set_source(Action::Left, 80, false, Device::Keyboard);
  frame();
  EXPECT_EQ(left->calls, (std::vector<std::string>{"down1", "up1"}));
  // The Jump trigger has no on_release, so a single entry is expected whatever happens to the key
  // later.
  Input::set_action(Action::Jump, true, Device::Controller);
  frame();
  EXPECT_EQ(jump->calls, (std::vector<std::string>{"jump"}));
  EXPECT_EQ(left->calls.size(), 2u) << "each trigger calls only its own target";
}

TEST_F(ActionTriggerTest, ATapWithinOneFrameStillPressesAndReleases) {
  auto& screen = build(kScreen);
  Pad* left = screen.transform().find("Controls/LeftButton")->game_object().get<Pad>();
  frame();
  // Both changes come before the frame, so the action is already up when the triggers run. Looking
  // only at the current state would miss the tap; the press and the release must each be
  // remembered.
  Input::set_action(Action::Left, true, Device::Keyboard);
  Input::set_action(Action::Left, false, Device::Keyboard);
  frame();
  EXPECT_EQ(left->calls, (std::vector<std::string>{"down1", "up1"}));

  // Held, let go and pressed again between two frames: a release, then a new press.
  Input::set_action(Action::Left, true, Device::Keyboard);
  // This frame adds the third entry, "down1". The next one finds a release and a press waiting and
  // adds "up1" and then "down1", in that order, which makes five.
  frame();
  Input::set_action(Action::Left, false, Device::Keyboard);
  Input::set_action(Action::Left, true, Device::Keyboard);
  frame();
  EXPECT_EQ(left->calls, (std::vector<std::string>{"down1", "up1", "down1", "up1", "down1"}));
}

TEST_F(ActionTriggerTest, AKeyHeldBeforeTheScreenAppearedCountsOnlyWhenPressedAgain) {
  // The frame after this uses up the press while no trigger exists; the screen built next finds
  // the key merely held.
  Input::set_action(Action::Left, true, Device::Keyboard);
  frame();
  auto& screen = build(kScreen);
  Pad* left = screen.transform().find("Controls/LeftButton")->game_object().get<Pad>();
  frame();
  frame();
  EXPECT_TRUE(left->calls.empty());
  Input::set_action(Action::Left, false, Device::Keyboard);
  frame();
  EXPECT_TRUE(left->calls.empty()) << "no release of a press it never saw";
  Input::set_action(Action::Left, true, Device::Keyboard);
  frame();
  EXPECT_EQ(left->calls, (std::vector<std::string>{"down1"}));
}

TEST_F(ActionTriggerTest, ItStillWorksWhileTheTouchControlsAreHidden) {
  auto& screen = build(kScreen);
  // The triggers sit on the root, beside this container and not inside it, so hiding it leaves
  // them running.
  auto& controls = screen.transform().find("Controls")->game_object();
  Pad* jump = screen.transform().find("Controls/JumpButton")->game_object().get<Pad>();
  frame();
  EXPECT_TRUE(controls.active_self());
  Input::set_action(Action::Jump, true, Device::Keyboard);
  // One frame does both: it hides the container and calls Jump on a Pad inside it. An inactive
  // target must therefore still receive its operation.
  frame();
  EXPECT_FALSE(controls.active_self()) << "keyboard in use: the on-screen controls hide";
  EXPECT_EQ(jump->calls, (std::vector<std::string>{"jump"}));

  // Pointer 5 counts as a finger; the mouse is pointer -1 in the test below.
  Input::push_pointer({engine::PointerEvent::Kind::Down, 5, {10, 10}});
  frame();
  EXPECT_TRUE(controls.active_self()) << "a finger brings them back";
}

TEST_F(ActionTriggerTest, TouchControlsLeaveTheGamesOwnHidingAlone) {
  auto& screen = build(kScreen);
  auto& controls = screen.transform().find("Controls")->game_object();
  frame();
  controls.set_active(false);  // the game hides them, e.g. before the start button
  Input::push_pointer({engine::PointerEvent::Kind::Down, 5, {10, 10}});
  frame();
  EXPECT_FALSE(controls.active_self()) << "touch was already the device: nothing to change";

  // With show_with_mouse false, a press of the mouse pointer counts as a change away from touch,
  // so the target is hidden.
  auto& mouse_screen = build(R"J({"name": "M", "components": [{"type": "TouchControls", "target": "C",
                                  "show_with_mouse": false}], "children": [{"name": "C"}]})J");
  auto& c = mouse_screen.transform().find("C")->game_object();
  Input::push_pointer({engine::PointerEvent::Kind::Down, -1, {10, 10}});
  frame();
  EXPECT_FALSE(c.active_self()) << "a mouse that does not count as touch hides them";
}

// What counts is who hid the controls. Hidden because keys are in use, they return with a finger;
// hidden by the game, they stay hidden until the game shows them.
TEST_F(ActionTriggerTest, WhileKeysPlayTheTouchControlsStayHiddenWhoeverShowsThem) {
  // A level's screen opens with its controls hidden by the game until its start button, which
  // shows them: a keyboard player still does not get the on-screen pad, and a finger brings it.
  Input::set_action(Action::Jump, true, Device::Keyboard);
  // Released before the screen exists, so no key is held any more, yet the keyboard remains the
  // device last used.
  Input::set_action(Action::Jump, false, Device::Keyboard);
  auto& screen = build(kScreen);
  auto& controls = screen.transform().find("Controls")->game_object();
  controls.set_active(false);  // the game's own start hides them
  frame();
  controls.set_active(true);  // its start button shows them
  frame();
  EXPECT_FALSE(controls.active_self()) << "the keyboard still plays";
  Input::push_pointer({engine::PointerEvent::Kind::Down, 5, {10, 10}});
  frame();
  EXPECT_TRUE(controls.active_self()) << "a finger brings them back";

  auto& before_start = build(kScreen);
  auto& hidden = before_start.transform().find("Controls")->game_object();
  // The finger above made touch the current device; this press hands it back to the keyboard, so
  // the pointer event below is again a change of device.
  Input::set_action(Action::Jump, true, Device::Keyboard);
  hidden.set_active(false);  // hidden by the game until its start button
  frame();
  Input::push_pointer({engine::PointerEvent::Kind::Up, 5, {10, 10}});
  frame();
  EXPECT_FALSE(hidden.active_self()) << "a finger does not show what the game hid";
}

// None of the four screens names a target, so the search starts at the trigger's own object. The
// first has a Pad on both the root and its child, and the root's must win.
TEST_F(ActionTriggerTest, OperationsAreFoundOnTheTargetThenBelowThenAboveThenTheSingleton) {
  struct Case {
    const char* name;
    const char* json;
    const char* receiver;  // path of the object whose Pad gets the call, "" for the singleton
  };
  const Case cases[] = {
      {"on the target", R"J({"name": "R", "components": [{"type": "Pad"}, {"type": "ActionTrigger", "action": "Fire",
         "on_press": "Pad.ButtonDown(2)"}], "children": [{"name": "K", "components": [{"type": "Pad"}]}]})J",
       "."},
      {"below, hidden too", R"J({"name": "R", "components": [{"type": "ActionTrigger", "action": "Fire",
         "on_press": "Pad.ButtonDown(2)"}], "children": [{"name": "A", "active": false, "children": [{"name": "B",
         "components": [{"type": "Pad"}]}]}]})J",
       "A/B"},
      {"above", R"J({"name": "R", "components": [{"type": "Pad"}], "children": [{"name": "K", "components": [
         {"type": "ActionTrigger", "action": "Fire", "on_press": "Pad.ButtonDown(2)"}]}]})J",
       "."},
      {"the singleton", R"J({"name": "R", "components": [{"type": "ActionTrigger", "action": "Fire",
         "on_press": "Pad.ButtonDown(2)"}]})J",
       ""},
  };
  // The singleton exists during all four cases, so the first three also prove that a Pad in the
  // screen is preferred to it.
  auto& manager = e.create_object("manager");
  Pad::instance = manager.add<Pad>();
  for (const Case& c : cases) {
    auto& root = build(c.json);
    // The path "." gives the root itself, and "A/B" is found although A is inactive.
    Pad* expected = *c.receiver ? root.transform().find(c.receiver)->game_object().get<Pad>() : Pad::instance;
    frame();
    Input::set_action(Action::Fire, true, Device::Keyboard);
    frame();
    Input::set_action(Action::Fire, false, Device::Keyboard);
    EXPECT_EQ(expected->calls, (std::vector<std::string>{"down2"})) << c.name;
    e.destroy(root);
    // The manager's Pad lives through all the cases, so its record is emptied by hand; the other
    // Pads go with their root. The frame after this delivers the release and completes the
    // destruction before the next screen is built.
    Pad::instance->calls.clear();
    frame();
  }
}

TEST_F(ActionTriggerTest, BadContentStaysQuietInsteadOfStoppingTheGame) {
  // Three triggers are broken, by an unknown action, an unknown component and two arguments for an
  // operation that takes none. The good one comes last, so its single "jump" shows that the others
  // did not stop it.
  auto& root = build(R"J({"name": "R", "components": [{"type": "Pad"},
    {"type": "ActionTrigger", "action": "Dance", "on_press": "Pad.Jump()"},
    {"type": "ActionTrigger", "action": "Jump", "on_press": "Nobody.Jump()"},
    {"type": "ActionTrigger", "action": "Jump", "on_press": "Pad.Jump(1, 2)"},
    {"type": "ActionTrigger", "action": "Jump", "on_press": "Pad.Jump()"}]})J");
  frame();
  Input::set_action(Action::Jump, true, Device::Keyboard);
  EXPECT_NO_THROW(frame());
  EXPECT_EQ(root.get<Pad>()->calls, (std::vector<std::string>{"jump"}));
}

// A screen at `order` whose root has a Pad and a Jump key calling `op` on it, over a full-window
// image that takes pointers exactly when `solid`.
std::string JumpScreen(const std::string& name, int order, const std::string& op, bool solid) {
  // The J in the raw string delimiters is needed: the JSON has a parenthesis followed by a quote
  // after the operation's name, which would end a plain raw string.
  return R"J({"name": ")J" + name + R"J(", "components": [{"type": "Canvas", "sort_order": )J" +
         std::to_string(order) + R"J(}, {"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1]},
      {"type": "Pad"}, {"type": "ActionTrigger", "action": "Jump", "on_press": "Pad.)J" + op + R"J(()"}],
    "children": [{"name": "Backdrop", "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1]},
      {"type": "Image", "raycast_target": )J" + (solid ? "true" : "false") + "}]}]}";
}

TEST_F(ActionTriggerTest, AKeyActsOnlyOnAScreenThatNothingAboveCovers) {
  struct Case {
    const char* name;
    int cover_order;
    bool cover_solid;
    bool acts;
  };
  // The level has order 10, so 40 lies above it and -5 below. Only the solid cover at 40 blocks
  // the key; being solid does not matter from below.
  for (const Case& c : {Case{"a cover above that takes pointers", 40, true, false},
                        Case{"a see-through layer above", 40, false, true},
                        Case{"a cover below", -5, true, true}}) {
    SCOPED_TRACE(c.name);
    auto& level = build(JumpScreen("Level", 10, "Jump", true));
    auto& cover = build(JumpScreen("Cover", c.cover_order, "Jump", c.cover_solid));
    // The cover comes from the same helper and has a Jump trigger of its own. Switched off, it
    // cannot take the press, and only its image can make a difference.
    cover.get<engine::ActionTrigger>()->set_enabled(false);
    Pad* pad = level.get<Pad>();
    frame();
    Input::set_action(Action::Jump, true, Device::Keyboard);
    frame();
    EXPECT_EQ(pad->calls.size(), c.acts ? 1u : 0u);
    // The key is still down while the cover goes. A blocked press must not be made up for now, so
    // the count stays 0 in the first case and 1 in the others.
    cover.set_active(false);
    frame();
    EXPECT_EQ(pad->calls.size(), c.acts ? 1u : 0u) << "still the press made under the cover";
    Input::set_action(Action::Jump, false, Device::Keyboard);
    frame();
    Input::set_action(Action::Jump, true, Device::Keyboard);
    frame();
    EXPECT_EQ(pad->calls.size(), c.acts ? 2u : 1u) << "a new press once the cover is gone";
    // The key is let go before the next case, or its first press would be no change and reach
    // nobody.
    Input::set_action(Action::Jump, false, Device::Keyboard);
    frame();
    e.destroy(level);
    e.destroy(cover);
    frame();
  }
}

TEST_F(ActionTriggerTest, OnePressReachesOneScreenEvenWhenTheScreenOnTopClosesOnIt) {
  // A card over the level that the same key closes: the press closes the card and does not also
  // press the level's button, whichever screen sees the key first.
  for (bool card_first : {true, false}) {
    SCOPED_TRACE(card_first ? "the card sees the key first" : "the level sees the key first");
    engine::GameObject* card = nullptr;
    engine::GameObject* level = nullptr;
    // The order of building decides which screen sees the key first, while the sort orders, 25
    // over 10, keep the card on top in both rounds.
    if (card_first) card = &build(JumpScreen("Card", 25, "Hide", true));
    level = &build(JumpScreen("Level", 10, "Jump", true));
    if (!card_first) card = &build(JumpScreen("Card", 25, "Hide", true));
    frame();
    Input::set_action(Action::Jump, true, Device::Keyboard);
    // The card hides itself during this frame. A level that looks at the key afterwards finds
    // nothing above it any more, and must still leave this press alone.
    frame();
    EXPECT_EQ(card->get<Pad>()->calls, (std::vector<std::string>{"hide"}));
    EXPECT_TRUE(level->get<Pad>()->calls.empty());
    Input::set_action(Action::Jump, false, Device::Keyboard);
    frame();
    Input::set_action(Action::Jump, true, Device::Keyboard);
    frame();
    EXPECT_EQ(level->get<Pad>()->calls, (std::vector<std::string>{"jump"})) << "the next press reaches the level";
    Input::set_action(Action::Jump, false, Device::Keyboard);
    frame();
    // The card is only hidden by its operation, not destroyed, so both pointers are still valid
    // and both screens have to be removed before the next round.
    e.destroy(*level);
    e.destroy(*card);
    frame();
  }
}

}  // namespace

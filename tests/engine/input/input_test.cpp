// Pointers, actions and devices as the UI and the game read them, fed the way backends feed them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"

namespace {

using engine::Action;
using engine::Device;
using engine::Input;
using engine::PointerEvent;
using Kind = PointerEvent::Kind;

// Events, actions and sources are pushed straight into Input and read back through its static
// queries. What must outlast or end with a frame is checked around frame(), which steps the engine
// once. The member e matters even where a test never mentions it: building an engine clears what
// an earlier test left in Input.
class InputTest : public ::testing::Test {
 protected:
  void frame() { e.step_frame(1.0f / 60.0f); }
  engine::Engine e;
};

TEST_F(InputTest, TwoFingersWithTheirOwnIdsAreTrackedApart) {
  // Phones number fingers as they please: neither starts at 0 here.
  Input::push_pointer({Kind::Down, 7, {100, 900}});
  Input::push_pointer({Kind::Down, 12, {1700, 850}});
  ASSERT_EQ(Input::pointers_down().size(), 2u);
  // Only finger 7 is moved; finger 12 must keep the position it went down with.
  Input::push_pointer({Kind::Move, 7, {140, 905}});
  EXPECT_FLOAT_EQ(Input::pointers_down().at(7).x, 140);
  EXPECT_FLOAT_EQ(Input::pointers_down().at(12).x, 1700);

  Input::push_pointer({Kind::Up, 12, {1700, 850}});
  ASSERT_EQ(Input::pointers_down().size(), 1u);
  EXPECT_EQ(Input::pointers_down().count(7), 1u);

  auto events = Input::take_pointer_events();
  // Events come out in the order they were pushed, with both fingers in one queue, so the index
  // tells which push an event came from.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].pointer, 7);
  EXPECT_EQ(events[1].pointer, 12);
  EXPECT_EQ(events[2].kind, Kind::Move);
  EXPECT_EQ(events[3].kind, Kind::Up);
  EXPECT_TRUE(Input::take_pointer_events().empty()) << "events are taken once";
  EXPECT_EQ(Input::last_device(), Device::Touch);
}

// The id alone marks the mouse: -1 makes it the last device, even when nothing is pressed.
TEST_F(InputTest, AMoveOfAPointerThatIsNotDownDoesNotPutItDown) {
  Input::push_pointer({Kind::Move, -1, {5, 5}});
  EXPECT_TRUE(Input::pointers_down().empty());
  EXPECT_EQ(Input::last_device(), Device::Mouse);
}

TEST_F(InputTest, PressAndReleaseFlagsLastOneFrame) {
  Input::set_action(Action::Jump, true, Device::Keyboard);
  EXPECT_TRUE(Input::held(Action::Jump));
  EXPECT_TRUE(Input::pressed_this_frame(Action::Jump));
  // The step clears the press flag but not the hold. The release flag goes the same way at the
  // next step.
  frame();
  EXPECT_TRUE(Input::held(Action::Jump));
  EXPECT_FALSE(Input::pressed_this_frame(Action::Jump));

  Input::set_action(Action::Jump, true, Device::Keyboard);
  EXPECT_FALSE(Input::pressed_this_frame(Action::Jump)) << "holding a held action is no new press";
  Input::set_action(Action::Jump, false, Device::Keyboard);
  EXPECT_TRUE(Input::released_this_frame(Action::Jump));
  EXPECT_FALSE(Input::held(Action::Jump));
  frame();
  EXPECT_FALSE(Input::released_this_frame(Action::Jump));
  EXPECT_FALSE(Input::pressed_this_frame(Action::Fire)) << "other actions untouched";
}

// The second argument of set_source tells the sources of one action apart. A press is reported
// when the first source goes on and a release when the last one goes off; changes in between raise
// neither flag.
TEST_F(InputTest, AnActionIsHeldWhileAnyOfItsSourcesIs) {
  // The left arrow, then A, then the stick, all on Left; letting go one at a time.
  Input::set_source(Action::Left, 80, true, Device::Keyboard);
  Input::set_source(Action::Left, 4, true, Device::Keyboard);
  // Without this step the arrow's own press flag would still be up, and the check after the stick
  // joins could not tell whether the stick had raised it.
  frame();
  Input::set_source(Action::Left, 1000, true, Device::Controller);
  EXPECT_FALSE(Input::pressed_this_frame(Action::Left));
  Input::set_source(Action::Left, 80, false, Device::Keyboard);
  Input::set_source(Action::Left, 4, false, Device::Keyboard);
  EXPECT_TRUE(Input::held(Action::Left));
  EXPECT_FALSE(Input::released_this_frame(Action::Left));
  Input::set_source(Action::Left, 1000, false, Device::Controller);
  EXPECT_FALSE(Input::held(Action::Left));
  EXPECT_TRUE(Input::released_this_frame(Action::Left));
  EXPECT_EQ(Input::last_device(), Device::Controller);
}

TEST_F(InputTest, ReleasingAnActionOutrightLetsGoOfItsKeysToo) {
  Input::set_source(Action::Fire, 13, true, Device::Keyboard);
  // This clears every source of Fire. Were source 13 still recorded, the action would stay held
  // until that key came up; as it is, the key's late release finds nothing to undo.
  Input::set_action(Action::Fire, false, Device::Keyboard);
  EXPECT_FALSE(Input::held(Action::Fire));
  Input::set_source(Action::Fire, 13, false, Device::Keyboard);
  EXPECT_FALSE(Input::held(Action::Fire));
}

TEST_F(InputTest, ReleaseAllLiftsFingersWithUpEventsAndLetsGoOfActions) {
  Input::push_pointer({Kind::Down, 3, {10, 20}});
  Input::push_pointer({Kind::Down, 9, {30, 40}});
  Input::set_source(Action::Right, 7, true, Device::Keyboard);
  // Takes the two Down events out of the queue, so that what is read after release_all is its own
  // work.
  Input::take_pointer_events();
  Input::release_all();
  EXPECT_TRUE(Input::pointers_down().empty());
  EXPECT_FALSE(Input::held(Action::Right));
  EXPECT_TRUE(Input::released_this_frame(Action::Right));
  auto events = Input::take_pointer_events();
  ASSERT_EQ(events.size(), 2u);
  for (auto& ev : events) EXPECT_EQ(ev.kind, Kind::Up);
  // The sum 20 + 40 holds whichever finger is lifted first, so the test does not depend on their
  // order.
  EXPECT_FLOAT_EQ(events[0].position.y + events[1].position.y, 60) << "lifted where they were";
}

TEST_F(InputTest, KeysInUseFollowTheLastDevice) {
  struct Case {
    Device device;
    bool keys;
  };
  for (Case c : {Case{Device::Keyboard, true}, Case{Device::Controller, true}, Case{Device::Touch, false}}) {
    // The release follows at once, so each device starts with Jump up. The device is remembered
    // after the action is let go.
    Input::set_action(Action::Jump, true, c.device);
    Input::set_action(Action::Jump, false, c.device);
    EXPECT_EQ(Input::keys_in_use(), c.keys) << Input::device_name(c.device);
  }
  Input::push_pointer({Kind::Down, -1, {1, 1}});
  EXPECT_FALSE(Input::keys_in_use());
}

// The 1920x1080 canvas takes the smaller of the two scales, and the space left over is split
// evenly. For 1024x768 that is 1024/1920 = 0.533, giving a height of 576 and bars of (768 - 576) /
// 2 = 96. For 2200x900 it is 900/1080 = 0.833, giving a width of 1600 and bars of 300.
TEST_F(InputTest, TheCanvasIsFittedWholeAndCentredByDefault) {
  struct Case {
    int w, h;
    engine::Vec2 canvas, window;
  };
  const Case cases[] = {
      {1920, 1080, {960, 540}, {960, 540}},
      {1280, 720, {1920, 1080}, {1280, 720}},
      {1024, 768, {0, 0}, {0, 96}},         // 4:3: bars above and below
      {2200, 900, {0, 1080}, {300, 900}},   // 22:9: bars left and right
  };
  for (const Case& c : cases) {
    Input::set_window_size(c.w, c.h);
    engine::Vec2 got = Input::canvas_to_window(c.canvas);
    EXPECT_NEAR(got.x, c.window.x, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(got.y, c.window.y, 1e-3) << c.w << "x" << c.h;
  }
  // A mapping of one's own replaces the fitting entirely. The window is still 2200x900 from the
  // last case, so y = 100 becomes 900 - 100 = 800.
  Input::set_canvas_mapping([](engine::Vec2 p, int, int h) { return engine::Vec2{p.x, float(h) - p.y}; });
  EXPECT_FLOAT_EQ(Input::canvas_to_window({10, 100}).y, 800);
  // Takes the flipped mapping off again, so it does not outlive this test in the static Input.
  Input::set_canvas_mapping(nullptr);
}

TEST(InputNames, ActionsReadBackByName) {
  // Relies on the actions being numbered from 0 without gaps, with Count last.
  for (int i = 0; i < int(Action::Count); ++i) {
    Action a;
    // The action is written through the second argument and has no value before that, so a failed
    // lookup must end the test before the comparison.
    ASSERT_TRUE(Input::action_from_name(Input::action_name(Action(i)), a));
    EXPECT_EQ(a, Action(i));
  }
  Action a;
  EXPECT_FALSE(Input::action_from_name("jump", a)) << "content names are exact";
}

// The inner block destroys the first engine before the second is built, leaving a held action, a
// finger, a queued event and a 640x480 window behind. The second engine must replace all of it
// with the starting state: Touch as the last device and a width of 1920.
TEST(InputOfAnEngine, ANewEngineStartsWithNothingHeldAndNoPointerDown) {
  {
    engine::Engine first;
    Input::set_action(Action::Jump, true, Device::Keyboard);
    Input::push_pointer({Kind::Down, 3, {10, 10}});
    Input::set_window_size(640, 480);
  }
  engine::Engine second;
  EXPECT_FALSE(Input::held(Action::Jump));
  EXPECT_TRUE(Input::pointers_down().empty());
  EXPECT_TRUE(Input::take_pointer_events().empty());
  EXPECT_EQ(Input::last_device(), Device::Touch);
  EXPECT_EQ(Input::window_width(), 1920);
}

}  // namespace

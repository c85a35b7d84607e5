// Scripted fingers and keys through the console, as the checks and tools drive the game.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console.h"
#include "engine/engine.h"
#include "engine/input/input.h"

#include "../../support/console_run.h"

namespace {

using engine::Action;
using engine::Input;
using Kind = engine::PointerEvent::Kind;

// Each test feeds lines of script to the console and then reads what they left in Input. Input is
// static, but every test gets its own engine in e, and a new engine starts with no finger down and
// nothing held. SetUp runs after e is built, so the 1280x720 window replaces the size the engine
// starts with.
class InputConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::set_window_size(1280, 720); }
  // Runs the lines; returns what they printed, with the exit code and errors left in members.
  std::string run(const std::string& script) {
    // State carries over from one call to the next within a test, since both scripts act on the
    // same e, while code and errors describe just the latest script.
    ConsoleRun r = ConsoleRun::of(e, script);
    code = r.code;
    errors = r.errors;
    return r.out;
  }
  engine::Engine e;
  int code = 0;
  std::string errors;
};

TEST_F(InputConsoleTest, TwoFingersGoDownMoveAndLiftInWindowPixels) {
  // Three events are queued here and not taken, so the lift below becomes the fourth, at index 3.
  run("touch down 4 100 600\ntouch down 11 1200 650\ntouch move 4 130 610\n");
  ASSERT_EQ(code, 0) << errors;
  ASSERT_EQ(Input::pointers_down().size(), 2u);
  EXPECT_FLOAT_EQ(Input::pointers_down().at(4).x, 130);
  EXPECT_FLOAT_EQ(Input::pointers_down().at(11).y, 650);
  // An up names no coordinates; the event repeats the finger's last position.
  run("touch up 11\n");
  auto events = Input::take_pointer_events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[3].kind, Kind::Up);
  EXPECT_EQ(events[3].pointer, 11);
  EXPECT_FLOAT_EQ(events[3].position.x, 1200) << "lifted where it was";
  EXPECT_EQ(Input::pointers_down().count(4), 1u);
}

TEST_F(InputConsoleTest, CoordinatesMayBeSharesOfTheWindowOrCanvasUnits) {
  struct Case {
    const char* x;
    const char* y;
    float wx, wy;
  };
  // 1280x720 is the canvas scaled by 2/3 with no bars.
  const Case cases[] = {{"640", "360", 640, 360},   {"25%", "50%", 320, 360},   {"960c", "540c", 640, 360},
                        {"1920c", "0c", 1280, 0},   {"12.5px", "7", 12.5f, 7}, {"0%", "100%", 0, 720}};
  long long id = 20;
  for (const Case& c : cases) {
    // A share is taken of its own axis, so 25% is 320 of 1280 and 50% is 360 of 720. Canvas units
    // are scaled: 960c * 2/3 = 640.
    run("tap " + std::to_string(id) + " " + c.x + " " + c.y + "\n");
    ASSERT_EQ(code, 0) << errors;
    auto events = Input::take_pointer_events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Down);
    EXPECT_EQ(events[1].kind, Kind::Up);
    EXPECT_NEAR(events[0].position.x, c.wx, 1e-3) << c.x;
    EXPECT_NEAR(events[0].position.y, c.wy, 1e-3) << c.y;
    ++id;
  }
  EXPECT_TRUE(Input::pointers_down().empty()) << "a tap leaves no finger down";
}

TEST_F(InputConsoleTest, KeysHoldAndReleaseActionsByName) {
  run("key down Left\nkey down fire\n");
  ASSERT_EQ(code, 0) << errors;
  EXPECT_TRUE(Input::held(Action::Left));
  EXPECT_TRUE(Input::held(Action::Fire));
  EXPECT_EQ(Input::last_device(), engine::Device::Keyboard);
  // The frame step ends the frame in which Left went down. No step follows the tap, so its press
  // and release flags can still be read together.
  run("frames 1\nkey up Left\nkey tap Jump\n");
  EXPECT_FALSE(Input::held(Action::Left));
  EXPECT_TRUE(Input::released_this_frame(Action::Left));
  EXPECT_FALSE(Input::held(Action::Jump));
  EXPECT_TRUE(Input::pressed_this_frame(Action::Jump)) << "a tap presses and releases within the frame";
  EXPECT_TRUE(Input::released_this_frame(Action::Jump));
}

TEST_F(InputConsoleTest, InputPrintsWhatIsHeldAndDown) {
  // The text is compared whole, spacing included. The key comes after the finger, which makes
  // Keyboard the last device.
  EXPECT_EQ(run("touch down 3 10 20\nkey down Sprint\ninput\n"),
            "{\"device\": \"Keyboard\", \"held\": [\"Sprint\"], \"pointers\": {\"3\": [10.0, 20.0]}, "
            "\"window\": [1280, 720]}\n");
  EXPECT_EQ(code, 0) << errors;
}

TEST_F(InputConsoleTest, MistakesAreReportedAndChangeNothing) {
  const char* lines[] = {
      "touch up 5",            // not down
      "touch move 5 1 1",      // not down
      "touch down 5 1",        // a coordinate missing
      "touch down x 1 1",      // not an id
      "touch down 5 1c 1",     // canvas units on one side only
      "touch down 5 ten 1",    // not a number
      "touch press 5 1 1",     // no such verb
      "key down Dance",        // no such action
      "key hold Left",         // no such verb
      "input now",             // takes nothing
  };
  // One script per line, so each mistake has to produce its own exit code and error.
  for (const char* line : lines) {
    run(std::string(line) + "\n");
    EXPECT_EQ(code, 1) << line;
    EXPECT_NE(errors.find("error:"), std::string::npos) << line;
  }
  EXPECT_TRUE(Input::pointers_down().empty());
  EXPECT_TRUE(Input::take_pointer_events().empty());
  run("touch down 5 1 1\ntouch down 5 2 2\n");
  EXPECT_EQ(code, 1) << "a finger already down cannot go down again";
  // The first of the two downs still counts: one event, queued after the check above emptied the
  // queue.
  EXPECT_EQ(Input::take_pointer_events().size(), 1u);
}

}  // namespace

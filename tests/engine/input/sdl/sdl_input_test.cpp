// SDL's events as the SDL backend turns them into engine::Input: events made by hand, no window.
#if TAILRUN_SDL_BACKEND_TESTS
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/sdl/sdl_internal.h"

namespace {

using engine::Action;
using engine::Device;
using engine::Input;
using Kind = engine::PointerEvent::Kind;

// Builds one SDL event by hand, as the helpers after it do for mouse, keys, controllers and the
// window; the tests send these to handle_sdl_input and read the result from Input. The event is
// zeroed first, so fields a helper does not fill are 0. SDL gives finger positions as shares of
// the window from 0 to 1, unlike the mouse's pixels. The touch id tells a real touch device from
// SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Positions are whole window pixels. SDL sets which to SDL_TOUCH_MOUSEID on clicks it makes from a
// finger; the default 0 stands for a real mouse.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The state is a mask of the buttons held during the motion: 0 is hovering, SDL_BUTTON_LMASK a
// drag with the left button.
SDL_Event mouse_motion(int x, int y, Uint32 state, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.state = state;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Keys are told apart by scancode, the place on the keyboard, and not by the letter the layout
// gives it. The repeat flag marks the further key-downs sent while a key stays held.
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event button(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = pad;
  e.cbutton.button = Uint8(b);
  return e;
}

// The share must lie between -1 and 1, since the axis value has to fit 16 signed bits: 0.6 becomes
// 19660 and -1 becomes -32767.
SDL_Event stick(SDL_JoystickID pad, float share) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  e.caxis.value = Sint16(share * 32767);
  return e;
}

// The two numbers carry the new width and height for a size change; the focus event leaves them at
// 0.
SDL_Event window(Uint8 event, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  // The sides differ, so a finger scaled by the wrong one shows up: 0.2 across is 200 pixels, 0.8
  // down is 400.
  void SetUp() override { Input::set_window_size(1000, 500); }
  void send(const SDL_Event& ev) { engine::handle_sdl_input(ev); }
  engine::Engine e;
};

TEST_F(SdlInputTest, EachFingerIsItsOwnPointerInWindowPixels) {
  send(finger(SDL_FINGERDOWN, 1001, 0.1f, 0.8f));
  send(finger(SDL_FINGERDOWN, 1002, 0.9f, 0.7f));  // the second finger while the first holds
  send(finger(SDL_FINGERMOTION, 1001, 0.2f, 0.8f));
  // A reference to the live pointers, not a copy: the size read after the finger goes up has
  // already changed.
  auto& down = Input::pointers_down();
  ASSERT_EQ(down.size(), 2u);
  EXPECT_NEAR(down.at(1001).x, 200, 1e-3);
  EXPECT_NEAR(down.at(1001).y, 400, 1e-3);
  EXPECT_NEAR(down.at(1002).x, 900, 1e-3);
  send(finger(SDL_FINGERUP, 1002, 0.9f, 0.7f));
  EXPECT_EQ(down.size(), 1u);
  EXPECT_EQ(Input::last_device(), Device::Touch);
  EXPECT_EQ(Input::take_pointer_events().size(), 4u);
}

TEST_F(SdlInputTest, TheMouseIsPointerMinusOneAndWhatSdlMakesUpIsIgnored) {
  // A finger, with the mouse click SDL makes up from it: one pointer, not two.
  send(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  send(mouse_button(SDL_MOUSEBUTTONDOWN, 500, 250, SDL_TOUCH_MOUSEID));
  send(mouse_motion(510, 250, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID));
  send(mouse_button(SDL_MOUSEBUTTONUP, 510, 250, SDL_TOUCH_MOUSEID));
  send(finger(SDL_FINGERUP, 5, 0.51f, 0.5f));
  auto events = Input::take_pointer_events();
  // If the made-up click got through there would be five events and a second pointer.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].pointer, 5);
  EXPECT_EQ(events[1].pointer, 5);

  // And the other way round: touches made up from the mouse.
  send(finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  EXPECT_TRUE(Input::take_pointer_events().empty());

  send(mouse_motion(10, 10, 0));  // hovering: nothing for the widgets
  // The right button puts no pointer down and queues no event.
  send(mouse_button(SDL_MOUSEBUTTONDOWN, 20, 30, 0, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(Input::take_pointer_events().empty());
  send(mouse_button(SDL_MOUSEBUTTONDOWN, 20, 30));
  send(mouse_motion(25, 30, SDL_BUTTON_LMASK));
  send(mouse_button(SDL_MOUSEBUTTONUP, 25, 30));
  events = Input::take_pointer_events();
  ASSERT_EQ(events.size(), 3u);
  // Down, move and up share the one id, so a drag with the mouse reads like that of a finger.
  for (auto& ev : events) EXPECT_EQ(ev.pointer, -1);
  EXPECT_EQ(events[1].kind, Kind::Move);
  EXPECT_FLOAT_EQ(events[1].position.x, 25);
  EXPECT_EQ(Input::last_device(), Device::Mouse);
}

TEST_F(SdlInputTest, KeysMapOntoTheGamesActions) {
  struct Case {
    SDL_Scancode code;
    Action action;
  };
  const Case cases[] = {{SDL_SCANCODE_LEFT, Action::Left},    {SDL_SCANCODE_A, Action::Left},
                        {SDL_SCANCODE_RIGHT, Action::Right},  {SDL_SCANCODE_D, Action::Right},
                        {SDL_SCANCODE_SPACE, Action::Jump},   {SDL_SCANCODE_J, Action::Fire},
                        {SDL_SCANCODE_K, Action::Sprint},     {SDL_SCANCODE_L, Action::Skill},
                        {SDL_SCANCODE_ESCAPE, Action::Pause}, {SDL_SCANCODE_AC_BACK, Action::Pause}};
  // Each key is released before the next goes down. Two keys of the same action are therefore
  // tested one by one, without one hiding that the other does nothing.
  for (const Case& c : cases) {
    send(key(SDL_KEYDOWN, c.code));
    EXPECT_TRUE(Input::held(c.action)) << SDL_GetScancodeName(c.code);
    EXPECT_EQ(Input::last_device(), Device::Keyboard);
    send(key(SDL_KEYUP, c.code));
    EXPECT_FALSE(Input::held(c.action)) << SDL_GetScancodeName(c.code);
  }
  send(key(SDL_KEYDOWN, SDL_SCANCODE_Q));
  // A key with no action must hold none at all, not merely leave its neighbours alone.
  for (int a = 0; a < int(Action::Count); ++a) EXPECT_FALSE(Input::held(Action(a)));
}

TEST_F(SdlInputTest, AnArrowAndItsLetterHoldTogetherAndRepeatsAreNoPresses) {
  send(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  // Ends the frame of the real press. From here a press flag could come only from the repeat or
  // from A joining in, and neither may raise it.
  e.step_frame(1.0f / 60);
  send(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, true));
  send(key(SDL_KEYDOWN, SDL_SCANCODE_A));
  EXPECT_FALSE(Input::pressed_this_frame(Action::Left));
  send(key(SDL_KEYUP, SDL_SCANCODE_LEFT));
  EXPECT_TRUE(Input::held(Action::Left)) << "A still holds it";
  send(key(SDL_KEYUP, SDL_SCANCODE_A));
  EXPECT_FALSE(Input::held(Action::Left));
}

TEST_F(SdlInputTest, ControllerButtonsAndTheStickMapOntoTheSameActions) {
  struct Case {
    SDL_GameControllerButton b;
    Action action;
  };
  const Case cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::Right},
                        {SDL_CONTROLLER_BUTTON_A, Action::Jump},         {SDL_CONTROLLER_BUTTON_X, Action::Fire},
                        {SDL_CONTROLLER_BUTTON_B, Action::Sprint},       {SDL_CONTROLLER_BUTTON_Y, Action::Skill},
                        {SDL_CONTROLLER_BUTTON_START, Action::Pause}};
  for (const Case& c : cases) {
    send(button(SDL_CONTROLLERBUTTONDOWN, 3, c.b));
    EXPECT_TRUE(Input::held(c.action)) << int(c.b);
    EXPECT_EQ(Input::last_device(), Device::Controller);
    send(button(SDL_CONTROLLERBUTTONUP, 3, c.b));
    EXPECT_FALSE(Input::held(c.action)) << int(c.b);
  }

  struct Tilt {
    float share;
    bool left, right;
  };
  const Tilt tilts[] = {{0.2f, false, false}, {0.6f, false, true}, {-0.3f, false, false},
                        {-0.9f, true, false}, {0.0f, false, false}};
  // The stick holds a direction only when tilted far enough: 0.2 and -0.3 do nothing, 0.6 and -0.9
  // do. The tilts run on from each other, so going from 0.6 to -0.3 must also let go of Right, and
  // going back to 0 must let go of Left.
  for (Tilt t : tilts) {
    send(stick(3, t.share));
    EXPECT_EQ(Input::held(Action::Left), t.left) << t.share;
    EXPECT_EQ(Input::held(Action::Right), t.right) << t.share;
  }

  // The d-pad and the stick on Right together; the stick let go keeps the d-pad's hold.
  send(stick(3, 1.0f));
  send(button(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  send(stick(3, 0.0f));
  EXPECT_TRUE(Input::held(Action::Right));
  send(button(SDL_CONTROLLERBUTTONUP, 3, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  EXPECT_FALSE(Input::held(Action::Right));
}

// No button-up and no centred stick is sent; the removal alone has to end both holds. It is
// matched by the controller's id, 8, the same id that the stick and button events carried.
TEST_F(SdlInputTest, ThePressesOfAControllerPulledOutAreLetGo) {
  send(stick(8, -1.0f));
  send(button(SDL_CONTROLLERBUTTONDOWN, 8, SDL_CONTROLLER_BUTTON_X));
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 8;
  send(removed);
  EXPECT_FALSE(Input::held(Action::Left));
  EXPECT_FALSE(Input::held(Action::Fire));
}

TEST_F(SdlInputTest, TheWindowTellsItsSizeAndLosingFocusLetsGoOfEverything) {
  send(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 720));
  EXPECT_EQ(Input::window_width(), 1600);
  EXPECT_EQ(Input::window_height(), 720);
  send(finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));
  // Shares are turned into pixels when the event arrives, so the finger lands at 0.5 * 1600 = 800
  // and not at 500.
  EXPECT_FLOAT_EQ(Input::pointers_down().at(2).x, 800) << "fingers use the new size";

  send(key(SDL_KEYDOWN, SDL_SCANCODE_D));
  // Losing focus must both release Right and lift finger 2, as neither has had its own up event.
  send(window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(Input::held(Action::Right));
  EXPECT_TRUE(Input::pointers_down().empty());
  send(key(SDL_KEYUP, SDL_SCANCODE_D));  // the late release changes nothing
  EXPECT_FALSE(Input::held(Action::Right));
}

}  // namespace
#endif

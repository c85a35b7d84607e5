// SDL's events turned into engine::Input: the mouse, each finger, the keyboard and game controllers.
#include <map>

#include "engine/input/input.h"
#include "engine/sdl/sdl_internal.h"

namespace engine {
namespace {

// A stick pushed less than this share of its travel counts as centred (worn sticks drift).
constexpr float kStickDeadZone = 0.35f;

// Ids of the sources that hold actions: keys by scancode, controller buttons and stick directions
// per controller, in ranges that cannot meet.
constexpr long long kControllerButtons = 1LL << 40;
constexpr long long kControllerStick = 2LL << 40;

long long button_source(SDL_JoystickID id, int button) { return kControllerButtons + (static_cast<long long>(id) << 8) + button; }
long long stick_source(SDL_JoystickID id, Action a) { return kControllerStick + (static_cast<long long>(id) << 8) + int(a); }

// Keys by their place on the keyboard, so that A/D sit under the left hand on every layout.
bool key_action(SDL_Scancode key, Action& out) {
  switch (key) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
      out = Action::Left;
      return true;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
      out = Action::Right;
      return true;
    case SDL_SCANCODE_SPACE:
      out = Action::Jump;
      return true;
    case SDL_SCANCODE_J:
      out = Action::Fire;
      return true;
    case SDL_SCANCODE_K:
      out = Action::Sprint;
      return true;
    case SDL_SCANCODE_L:
      out = Action::Skill;
      return true;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:  // the Android back button
      out = Action::Pause;
      return true;
    default:
      return false;
  }
}

bool button_action(int button, Action& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = Action::Left;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = Action::Right;
      return true;
    case SDL_CONTROLLER_BUTTON_A:
      out = Action::Jump;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = Action::Fire;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = Action::Sprint;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = Action::Skill;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = Action::Pause;
      return true;
    default:
      return false;
  }
}

struct Pad {
  SDL_GameController* controller = nullptr;
  bool left = false, right = false;  // where the left stick points now
};

std::map<SDL_JoystickID, Pad>& pads() {
  static std::map<SDL_JoystickID, Pad> p;
  return p;
}

void set_stick(SDL_JoystickID id, Pad& pad, bool left, bool right) {
  if (left != pad.left) Input::set_source(Action::Left, stick_source(id, Action::Left), left, Device::Controller);
  if (right != pad.right) Input::set_source(Action::Right, stick_source(id, Action::Right), right, Device::Controller);
  pad.left = left;
  pad.right = right;
}

void open_controller(int device_index) {
  SDL_GameController* c = SDL_GameControllerOpen(device_index);
  if (!c) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (pads().count(id)) {
    SDL_GameControllerClose(c);  // the same controller announced twice keeps one handle
    return;
  }
  pads()[id].controller = c;
}

// A controller pulled out lets go of whatever it held.
void close_controller(SDL_JoystickID id) {
  auto it = pads().find(id);
  if (it == pads().end()) return;
  set_stick(id, it->second, false, false);
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    Action a;
    if (button_action(b, a)) Input::set_source(a, button_source(id, b), false, Device::Controller);
  }
  if (it->second.controller) SDL_GameControllerClose(it->second.controller);
  pads().erase(it);
}

void push(PointerEvent::Kind kind, long long pointer, float x, float y) { Input::push_pointer({kind, pointer, {x, y}}); }

void finger(const SDL_TouchFingerEvent& f, PointerEvent::Kind kind) {
  // Touches SDL makes up from the mouse would press everything twice.
  if (f.touchId == SDL_MOUSE_TOUCHID) return;
  push(kind, (long long)f.fingerId, f.x * float(Input::window_width()), f.y * float(Input::window_height()));
}

}  // namespace

void handle_sdl_input(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The mouse clicks SDL makes up from touches: the fingers already arrived as themselves.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      push(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, -1, float(e.button.x),
           float(e.button.y));
      return;
    case SDL_MOUSEMOTION:
      // Only drags matter to the widgets; a hovering mouse would flood the queue.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
      push(PointerEvent::Kind::Move, -1, float(e.motion.x), float(e.motion.y));
      return;
    case SDL_FINGERDOWN:
      finger(e.tfinger, PointerEvent::Kind::Down);
      return;
    case SDL_FINGERMOTION:
      finger(e.tfinger, PointerEvent::Kind::Move);
      return;
    case SDL_FINGERUP:
      finger(e.tfinger, PointerEvent::Kind::Up);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Action a;
      if (e.key.repeat || !key_action(e.key.keysym.scancode, a)) return;
      Input::set_source(a, e.key.keysym.scancode, e.type == SDL_KEYDOWN, Device::Keyboard);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      open_controller(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      close_controller(e.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Action a;
      if (!button_action(e.cbutton.button, a)) return;
      Input::set_source(a, button_source(e.cbutton.which, e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN,
                        Device::Controller);
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
      float v = float(e.caxis.value) / 32767.0f;
      set_stick(e.caxis.which, pads()[e.caxis.which], v < -kStickDeadZone, v > kStickDeadZone);
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Input::set_window_size(e.window.data1, e.window.data2);
      // Keys and fingers let go while another window has the focus would stay held for ever.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::release_all();
      return;
    default:
      return;
  }
}

void install_sdl_input() {
  SdlContext* context = sdl_context();
  if (!context) return;
  // The Android back button comes to the game as a key (the pause) instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  pads().clear();  // handles of an earlier SDL session died with it
  context->event_sinks.push_back([](Engine&, const SDL_Event& e) { handle_sdl_input(e); });
  int w = 0, h = 0;
  SDL_GetWindowSize(context->window, &w, &h);
  if (w > 0 && h > 0) Input::set_window_size(w, h);
}

}  // namespace engine

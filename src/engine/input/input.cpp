#include "engine/input/input.h"

#include <array>

namespace engine {
namespace {

struct State {
  std::vector<PointerEvent> queue;
  std::map<long long, Vec2> down;
  std::array<bool, size_t(Action::Count)> held{};
  std::array<bool, size_t(Action::Count)> pressed{};
  std::array<bool, size_t(Action::Count)> released{};
  Device last = Device::Touch;
  int width = 1920, height = 1080;
};

State& state() {
  static State s;
  return s;
}

constexpr const char* kActionNames[] = {"Left", "Right", "Jump", "Fire", "Sprint", "Skill", "Pause"};

}  // namespace

void Input::push_pointer(const PointerEvent& e) {
  auto& s = state();
  s.queue.push_back(e);
  if (e.kind == PointerEvent::Kind::Up)
    s.down.erase(e.pointer);
  else if (e.kind == PointerEvent::Kind::Down || s.down.count(e.pointer))
    s.down[e.pointer] = e.position;
  s.last = e.pointer == -1 ? Device::Mouse : Device::Touch;
}

void Input::set_action(Action a, bool held, Device from) {
  auto& s = state();
  size_t i = size_t(a);
  if (held && !s.held[i]) s.pressed[i] = true;
  if (!held && s.held[i]) s.released[i] = true;
  s.held[i] = held;
  s.last = from;
}

void Input::set_window_size(int width, int height) {
  state().width = width;
  state().height = height;
}

std::vector<PointerEvent> Input::take_pointer_events() {
  std::vector<PointerEvent> out;
  out.swap(state().queue);
  return out;
}

const std::map<long long, Vec2>& Input::pointers_down() { return state().down; }
bool Input::held(Action a) { return state().held[size_t(a)]; }
bool Input::pressed_this_frame(Action a) { return state().pressed[size_t(a)]; }
bool Input::released_this_frame(Action a) { return state().released[size_t(a)]; }

void Input::end_frame() {
  state().pressed.fill(false);
  state().released.fill(false);
}

Device Input::last_device() { return state().last; }
int Input::window_width() { return state().width; }
int Input::window_height() { return state().height; }
void Input::reset() { state() = State{}; }

const char* Input::action_name(Action a) { return kActionNames[size_t(a)]; }

bool Input::action_from_name(const std::string& name, Action& out) {
  for (size_t i = 0; i < size_t(Action::Count); ++i)
    if (name == kActionNames[i]) {
      out = Action(i);
      return true;
    }
  return false;
}

}  // namespace engine

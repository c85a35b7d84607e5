/*
 * Gathers input from the backends into one State that the game reads during the frame. Each call
 * that brings input in first offers it to the tap, if one is set, and a refused event changes
 * nothing. Pointer events wait in a queue until taken; an action counts as held while at least one
 * source holds it. Presses and releases are noted when that held state changes and last until
 * end_frame clears them.
 */
#include "engine/input/input.h"

#include "engine/engine.h"

#include <algorithm>
#include <array>
#include <set>

namespace engine {
namespace {

// The source that set_action holds an action with (the console and tests); backends use others.
constexpr long long kDirectSource = -1;

// sources keeps, for each action, the ids now holding it, so two keys can share one action. down
// has the last known position of each pointer that is pressed.
struct State {
  std::vector<PointerEvent> queue;
  std::map<long long, Vec2> down;
  std::array<std::set<long long>, size_t(Action::Count)> sources;
  std::array<bool, size_t(Action::Count)> pressed{};
  std::array<bool, size_t(Action::Count)> released{};
  Device last = Device::Touch;
  int width = 1920, height = 1080;
  Input::CanvasMapping mapping;
  InputTap* tap = nullptr;
};

State& state() { return Engine::area_state<State>(); }

Input::CanvasMapping& canvas_mapping() { return state().mapping; }

// Indexed by the value of Action, so the order must match the enum; action_from_name turns the
// same index back into an Action.
constexpr const char* kActionNames[] = {"Left", "Right", "Jump", "Fire", "Sprint", "Skill", "Pause"};
constexpr const char* kDeviceNames[] = {"Touch", "Mouse", "Keyboard", "Controller"};

constexpr float kCanvasWidth = 1920, kCanvasHeight = 1080;

// Records a change of an action's held state as this frame's press or release.
void update_action(State& s, size_t i, bool was_held) {
  // Only a change between empty and not empty counts. If source 5 holds and 7 joins, there is no
  // second press; letting go of 5 changes nothing, and letting go of 7 is the release.
  bool now = !s.sources[i].empty();
  if (now && !was_held) s.pressed[i] = true;
  if (!now && was_held) s.released[i] = true;
}

// Whether the event goes on: always, unless a tap turns it away.
bool admitted(State& s, const InputEvent& e) { return !s.tap || s.tap->admit(e); }

InputEvent action_event(InputEvent::Kind kind, Action a, long long source, bool held, Device from) {
  InputEvent e;
  e.kind = kind;
  e.action = a;
  e.source = source;
  e.held = held;
  e.device = from;
  return e;
}

}  // namespace

// Keeps the bare pointer without owning it, so the tap must be unset before it is destroyed. Null
// lets everything through.
void Input::set_tap(InputTap* tap) { state().tap = tap; }

// Goes through the same calls the backends use, so applied events are offered to a set tap too.
void Input::apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Pointer: push_pointer(e.pointer); break;
    case InputEvent::Kind::Action: set_action(e.action, e.held, e.device); break;
    case InputEvent::Kind::Source: set_source(e.action, e.source, e.held, e.device); break;
    case InputEvent::Kind::ReleaseAll: release_all(); break;
    case InputEvent::Kind::WindowSize: set_window_size(e.width, e.height); break;
  }
}

void Input::push_pointer(const PointerEvent& e) {
  auto& s = state();
  if (s.tap) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Pointer;
    ev.pointer = e;
    if (!admitted(s, ev)) return;
  }
  s.queue.push_back(e);
  // A move of a pointer that is not down, such as a hovering mouse, is queued but not added to
  // down.
  if (e.kind == PointerEvent::Kind::Up)
    s.down.erase(e.pointer);
  else if (e.kind == PointerEvent::Kind::Down || s.down.count(e.pointer))
    s.down[e.pointer] = e.position;
  // Pointer id -1 stands for the mouse; other ids count as touch.
  s.last = e.pointer == -1 ? Device::Mouse : Device::Touch;
}

// Holding adds the direct source, but letting go clears every source, so the action ends even if a
// key or button still holds it.
void Input::set_action(Action a, bool held, Device from) {
  auto& s = state();
  if (size_t(a) >= size_t(Action::Count)) return;
  if (s.tap && !admitted(s, action_event(InputEvent::Kind::Action, a, 0, held, from))) return;
  size_t i = size_t(a);
  bool was = !s.sources[i].empty();
  if (held)
    s.sources[i].insert(kDirectSource);
  else
    s.sources[i].clear();
  update_action(s, i, was);
  s.last = from;
}

// Unlike set_action, letting go removes only this source, and the action stays held while another
// one remains. Releasing a source that was not holding notes no release.
void Input::set_source(Action a, long long source, bool held, Device from) {
  auto& s = state();
  if (size_t(a) >= size_t(Action::Count)) return;
  if (s.tap && !admitted(s, action_event(InputEvent::Kind::Source, a, source, held, from))) return;
  size_t i = size_t(a);
  bool was = !s.sources[i].empty();
  if (held)
    s.sources[i].insert(source);
  else
    s.sources[i].erase(source);
  update_action(s, i, was);
  s.last = from;
}

void Input::release_all() {
  auto& s = state();
  if (s.tap) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::ReleaseAll;
    if (!admitted(s, ev)) return;
  }
  for (size_t i = 0; i < size_t(Action::Count); ++i) {
    bool was = !s.sources[i].empty();
    s.sources[i].clear();
    update_action(s, i, was);
  }
  // Up events, so that a widget held by a finger lets go as if it had been lifted.
  auto fingers = s.down;
  // The copy above keeps the positions, which the Up events need after down is emptied.
  s.down.clear();
  // Queued directly instead of through push_pointer: the tap has already admitted the whole
  // release, and the last device stays as it was.
  for (auto& [id, at] : fingers) s.queue.push_back({PointerEvent::Kind::Up, id, at});
}

void Input::set_window_size(int width, int height) {
  auto& s = state();
  if (s.tap) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::WindowSize;
    ev.width = width;
    ev.height = height;
    if (!admitted(s, ev)) return;
  }
  s.width = width;
  s.height = height;
}

// The swap leaves the queue empty, so each event is handed out once and a second call gets only
// what came in since.
std::vector<PointerEvent> Input::take_pointer_events() {
  std::vector<PointerEvent> out;
  out.swap(state().queue);
  return out;
}

const std::map<long long, Vec2>& Input::pointers_down() { return state().down; }
bool Input::held(Action a) { return !state().sources[size_t(a)].empty(); }
bool Input::pressed_this_frame(Action a) { return state().pressed[size_t(a)]; }
bool Input::released_this_frame(Action a) { return state().released[size_t(a)]; }

// Has to run after everything that reads this frame's presses and releases. Held actions and
// queued pointer events are left alone.
void Input::end_frame() {
  state().pressed.fill(false);
  state().released.fill(false);
}

Device Input::last_device() { return state().last; }
bool Input::keys_in_use() { return state().last == Device::Keyboard || state().last == Device::Controller; }
int Input::window_width() { return state().width; }
int Input::window_height() { return state().height; }

void Input::set_canvas_mapping(CanvasMapping mapping) { canvas_mapping() = std::move(mapping); }

Vec2 Input::canvas_to_window(Vec2 canvas) {
  int w = window_width(), h = window_height();
  // A mapping that was set replaces the default fit below entirely.
  if (canvas_mapping()) return canvas_mapping()(canvas, w, h);
  // The smaller ratio fits the whole canvas in the window, centred with bars on the spare sides. A
  // 1280 by 1024 window gives scale 2/3, left 0 and top 152, so canvas (960, 540) lands on (640,
  // 512).
  float scale = std::min(float(w) / kCanvasWidth, float(h) / kCanvasHeight);
  float left = (float(w) - kCanvasWidth * scale) / 2, top = (float(h) - kCanvasHeight * scale) / 2;
  return {left + canvas.x * scale, top + canvas.y * scale};
}

const char* Input::action_name(Action a) { return kActionNames[size_t(a)]; }
const char* Input::device_name(Device d) { return kDeviceNames[size_t(d)]; }

// The match is exact, including case; out is left untouched when no name fits.
bool Input::action_from_name(const std::string& name, Action& out) {
  for (size_t i = 0; i < size_t(Action::Count); ++i)
    if (name == kActionNames[i]) {
      out = Action(i);
      return true;
    }
  return false;
}

}  // namespace engine

#include <array>
#include <cstdio>
#include <deque>

#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/input/input.h"
#include "engine/input/input_internal.h"
#include "engine/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// The component a binding of `type` reaches from `target`: on it, then below it (hidden objects
// too), then above it, then the type's singleton.
Component* find_receiver(const TypeInfo& type, GameObject& target) {
  for (auto& c : target.components())
    if (type.is(*c)) return c.get();
  std::deque<Transform*> below(target.transform().children().begin(), target.transform().children().end());
  while (!below.empty()) {
    Transform* t = below.front();
    below.pop_front();
    for (auto& c : t->game_object().components())
      if (type.is(*c)) return c.get();
    below.insert(below.end(), t->children().begin(), t->children().end());
  }
  for (Transform* t = target.transform().parent(); t; t = t->parent())
    for (auto& c : t->game_object().components())
      if (type.is(*c)) return c.get();
  return type.instance ? type.instance() : nullptr;
}

// The screen an object is drawn on: its top-most canvas.
const Canvas* screen_of(const GameObject& object) {
  const Canvas* found = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const Canvas* c = t->game_object().get<Canvas>()) found = c;
  return found;
}

// Which screen took each action's press in a frame: a press reaches one screen only, even when the
// screen that took it closes on it and uncovers another one in the same frame.
struct PressesTaken {
  std::array<long, size_t(Action::Count)> frame;
  std::array<const Canvas*, size_t(Action::Count)> by{};
  PressesTaken() { frame.fill(-1); }
};

void complain(const GameObject& object, const std::string& what) {
  std::fprintf(stderr, "tailrun: ActionTrigger on \"%s\": %s\n", object.name().c_str(), what.c_str());
}

}  // namespace

void ActionTrigger::on_create() {
  valid_ = Input::action_from_name(action, action_);
  if (!valid_) complain(game_object(), "unknown action \"" + action + "\"");
}

void ActionTrigger::on_enable() {
  // A key already held when the controls appear does not count until it is pressed again, like a
  // finger that was down before the button was there.
  was_held_ = false;
  stale_ = valid_ && Input::held(action_);
}

void ActionTrigger::on_frame() {
  if (!valid_) return;
  bool now = Input::held(action_);
  // Down and up again within one frame still makes a press and a release, in the order they came.
  bool flicked = Input::pressed_this_frame(action_) && Input::released_this_frame(action_);
  if (stale_) {
    if (now && !flicked) return;
    stale_ = false;
    if (!now) return;  // let go of at last: nothing to release, it was never pressed here
  }
  bool was = was_held_;
  if (!was && (now || flicked) && covered()) {
    // Pressed where a finger could not reach this screen: like a key held before the screen
    // appeared, it counts only when pressed again.
    stale_ = now && !flicked;
    return;
  }
  was_held_ = now;
  if (was && (!now || flicked)) call(on_release);
  if (!was && (now || flicked)) call(on_press);
  if (!was && !now && flicked) call(on_release);
  if (was && now && flicked) call(on_press);
}

bool ActionTrigger::covered() {
  // A key presses a screen's button only where a finger could: not while another screen lies over
  // it taking pointers (the loading cover, a card or a panel in the middle of the window), and not
  // once another screen has taken the same press this frame.
  const Canvas* mine = screen_of(game_object());
  auto& taken = Engine::area_state<PressesTaken>();
  const long frame = engine().time().frame_count;
  const size_t i = size_t(action_);
  if (taken.frame[i] == frame && taken.by[i] != mine) return true;
  if (UISystem* ui = mine ? engine().system<UISystem>() : nullptr) {
    const Vec2 middle{float(Input::window_width()) / 2, float(Input::window_height()) / 2};
    const GameObject* hit = ui->hit_object(engine(), middle);
    const Canvas* top = hit ? screen_of(*hit) : nullptr;
    if (top && top != mine && top->sort_order > mine->sort_order) return true;
  }
  taken.frame[i] = frame;
  taken.by[i] = mine;
  return false;
}

void ActionTrigger::call(const std::string& binding) {
  if (binding.empty()) return;
  try {
    Binding b = Binding::parse(binding);
    const TypeInfo* type = engine().registry().find(b.type);
    if (!type) throw ContentError("unknown type \"" + b.type + "\"");
    GameObject* where = target ? target.get() : &game_object();
    Component* receiver = find_receiver(*type, *where);
    if (!receiver) throw ContentError("no " + b.type + " near \"" + where->name() + "\"");
    engine().registry().call(*receiver, b.op, b.args, RefContext{});
  } catch (const std::exception& e) {
    complain(game_object(), binding + ": " + e.what());
  }
}

void TouchControls::apply() {
  if (!target) return;
  Device d = Input::last_device();
  bool touch = d == Device::Touch || (d == Device::Mouse && show_with_mouse);
  if (!touch && target->active_self()) {
    target->set_active(false);
    hid_ = true;
  } else if (touch && hid_) {
    target->set_active(true);
    hid_ = false;
  }
}

void register_input_types(Registry& registry) {
  // ActionTrigger: action = the action's name; on_press / on_release = "Type.Op(args)" called when it
  // goes down / up; target = the object the operations go to (unset: this one).
  registry.add<ActionTrigger>("ActionTrigger")
      .field("action", &ActionTrigger::action)
      .field("on_press", &ActionTrigger::on_press)
      .field("on_release", &ActionTrigger::on_release)
      .field("target", &ActionTrigger::target);
  // TouchControls: target = the container of the on-screen controls; show_with_mouse = whether the
  // mouse counts as touch.
  registry.add<TouchControls>("TouchControls")
      .field("target", &TouchControls::target)
      .field("show_with_mouse", &TouchControls::show_with_mouse);
  register_input_console(registry);
}

}  // namespace engine

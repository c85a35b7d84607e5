// Scripted input for tests and tools: fingers, the mouse and keys, as the console's commands.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_internal.h"
#include "engine/registry.h"

namespace engine {
namespace {

// The largest headless window side; a screenshot of it is still a picture a machine can hold.
constexpr long kMaxWindowSide = 8192;

// Splits on runs of whitespace, so no word is ever empty and blank text gives an empty list. The
// commands below rely on that when they check the word count before indexing.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// strtoll stops at the first character it can't use, so "12a" leaves `end` on the "a" and is
// refused. Negative ids pass, which lets a script drive the mouse as pointer -1.
long long parse_id(const std::string& w) {
  char* end = nullptr;
  long long id = std::strtoll(w.c_str(), &end, 10);
  if (w.empty() || *end) throw std::invalid_argument("\"" + w + "\" is not a pointer id (a whole number)");
  return id;
}

// Kept apart from the number because only parse_point knows the axis: a percentage is of the width
// for x but of the height for y.
enum class Unit { Pixels, Percent, Canvas };

// A coordinate: window pixels, or with "%" a share of the window, or with "c" canvas units.
float parse_coordinate(const std::string& w, Unit& unit) {
  std::string number = w;
  unit = Unit::Pixels;
  if (!number.empty() && number.back() == '%') {
    unit = Unit::Percent;
    number.pop_back();
  } else if (!number.empty() && number.back() == 'c') {
    unit = Unit::Canvas;
    number.pop_back();
  } else if (number.size() > 2 && number.compare(number.size() - 2, 2, "px") == 0) {
    // The "px" suffix is optional. A bare "px" is not trimmed and then fails as a number below.
    number.resize(number.size() - 2);
  }
  char* end = nullptr;
  float v = std::strtof(number.c_str(), &end);
  // A lone "%" or "c" leaves an empty number, which strtof would read as 0 without complaint,
  // hence the explicit check. The message quotes `w`, since `number` has lost its suffix.
  if (number.empty() || *end) throw std::invalid_argument("\"" + w + "\" is not a coordinate (pixels, N% or Nc)");
  return v;
}

// Turns two coordinate words into window pixels. Pixels and percentages may be mixed: "50% 20" in
// a window 800 wide gives (400, 20). Canvas units may not, because the mapping takes a whole
// canvas point.
Vec2 parse_point(const std::string& xw, const std::string& yw) {
  Unit ux, uy;
  float x = parse_coordinate(xw, ux), y = parse_coordinate(yw, uy);
  if ((ux == Unit::Canvas) != (uy == Unit::Canvas))
    throw std::invalid_argument("canvas units need both coordinates in canvas units");
  if (ux == Unit::Canvas) return Input::canvas_to_window({x, y});
  if (ux == Unit::Percent) x = x / 100 * float(Input::window_width());
  if (uy == Unit::Percent) y = y / 100 * float(Input::window_height());
  return {x, y};
}

// Ignores case, so "jump" finds Jump. The sizes must be compared first: std::equal reads as many
// characters from `w` as the name has.
Action parse_action(const std::string& w) {
  for (size_t i = 0; i < size_t(Action::Count); ++i) {
    std::string name = Input::action_name(Action(i));
    if (name.size() == w.size() &&
        std::equal(name.begin(), name.end(), w.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
      return Action(i);
  }
  throw std::invalid_argument("unknown action \"" + w + "\" (Left, Right, Jump, Fire, Sprint, Skill, Pause)");
}

void push(PointerEvent::Kind kind, long long id, Vec2 at) { Input::push_pointer({kind, id, at}); }

// Checks the pointer's state before pushing, so a script that presses twice, or moves or lifts a
// pointer that isn't down, gets an error instead of an odd event. A known verb with the wrong
// number of words ends in the usage message.
std::string touch(Engine&, const std::string& args) {
  auto w = words(args);
  const std::string usage = "touch down ID X Y | touch move ID X Y | touch up ID [X Y]";
  if (w.size() < 2) throw std::invalid_argument(usage);
  long long id = parse_id(w[1]);
  bool is_down = Input::pointers_down().count(id) != 0;
  if (w[0] == "down" && w.size() == 4) {
    if (is_down) throw std::invalid_argument("pointer " + w[1] + " is already down");
    push(PointerEvent::Kind::Down, id, parse_point(w[2], w[3]));
  } else if (w[0] == "move" && w.size() == 4) {
    if (!is_down) throw std::invalid_argument("pointer " + w[1] + " is not down");
    push(PointerEvent::Kind::Move, id, parse_point(w[2], w[3]));
  } else if (w[0] == "up" && (w.size() == 2 || w.size() == 4)) {
    if (!is_down) throw std::invalid_argument("pointer " + w[1] + " is not down");
    // Without coordinates the pointer lifts where it last was.
    Vec2 at = w.size() == 4 ? parse_point(w[2], w[3]) : Input::pointers_down().at(id);
    push(PointerEvent::Kind::Up, id, at);
  } else {
    throw std::invalid_argument(usage);
  }
  return "";
}

std::string tap(Engine&, const std::string& args) {
  auto w = words(args);
  if (w.size() != 3) throw std::invalid_argument("tap ID X Y");
  long long id = parse_id(w[0]);
  if (Input::pointers_down().count(id)) throw std::invalid_argument("pointer " + w[0] + " is already down");
  // Parsed before the Down is pushed, so a bad coordinate can't leave the pointer pressed.
  Vec2 at = parse_point(w[1], w[2]);
  push(PointerEvent::Kind::Down, id, at);
  push(PointerEvent::Kind::Up, id, at);
  return "";
}

std::string key(Engine&, const std::string& args) {
  auto w = words(args);
  if (w.size() != 2 || (w[0] != "down" && w[0] != "up" && w[0] != "tap"))
    throw std::invalid_argument("key down ACTION | key up ACTION | key tap ACTION");
  Action a = parse_action(w[1]);
  // "tap" passes both conditions and so presses and releases within one command.
  // ActionTrigger::on_frame handles such a pair by looking at the pressed and released flags
  // together, as `held` alone would miss it.
  if (w[0] != "up") Input::set_action(a, true, Device::Keyboard);
  if (w[0] != "down") Input::set_action(a, false, Device::Keyboard);
  return "";
}

std::string describe(Engine&, const std::string& args) {
  if (!words(args).empty()) throw std::invalid_argument("input takes nothing");
  // Made an array explicitly, as `pointers` is made an object, so that with nothing held the reply
  // shows an empty list and not null.
  Json held = Json::array();
  for (size_t i = 0; i < size_t(Action::Count); ++i)
    if (Input::held(Action(i))) held.push_back(Input::action_name(Action(i)));
  Json pointers = Json::object();
  for (auto& [id, at] : Input::pointers_down()) pointers[std::to_string(id)] = Json::array({at.x, at.y});
  Json all = {{"device", Input::device_name(Input::last_device())},
              {"held", held},
              {"pointers", pointers},
              {"window", Json::array({Input::window_width(), Input::window_height()})}};
  return format_json(all);
}

// The window's size in pixels, which "tap" and "touch" coordinates and a headless "shot" use. Headless,
// "window W H" sets it, as a phone of that screen would; a real window keeps the size it has.
std::string window(Engine& engine, const std::string& args) {
  auto w = words(args);
  if (w.size() == 2) {
    if (!engine.headless()) throw std::invalid_argument("window W H sets the size of a headless run only");
    // Both sides are parsed before either is applied, so a bad height leaves the old size whole.
    long size[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      char* end = nullptr;
      size[i] = std::strtol(w[size_t(i)].c_str(), &end, 10);
      // A number too large for a long comes back from strtol as the largest long and fails the
      // upper limit. That limit also keeps the casts to int below from losing anything.
      if (*end || size[i] < 1 || size[i] > kMaxWindowSide)
        throw std::invalid_argument("window W H takes whole numbers of pixels from 1 to " + std::to_string(kMaxWindowSide));
    }
    Input::set_window_size(int(size[0]), int(size[1]));
  } else if (!w.empty()) {
    throw std::invalid_argument("window [WIDTH HEIGHT]");
  }
  // Both forms reply with the size now in force.
  return format_json(Json::array({Input::window_width(), Input::window_height()}));
}

}  // namespace

void register_input_console(Registry& registry) {
  registry.add_command("touch", touch);
  registry.add_command("tap", tap);
  registry.add_command("key", key);
  registry.add_command("input", describe);
  registry.add_command("window", window);
}

}  // namespace engine

// Input from every device, gathered by the backend and read by the UI and the game: pointers (mouse and
// each finger its own pointer), named game actions from keyboard and controller, and which kind of
// device was used last (on-screen controls hide while a keyboard or controller plays).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// A pointer event in window pixels (origin top-left). The mouse is pointer -1; fingers keep the ids
// the system gives them, which need not start at 0.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  long long pointer = -1;
  Vec2 position{};
};

// The game's actions; keyboard keys and controller buttons map onto them.
enum class Action { Left, Right, Jump, Fire, Sprint, Skill, Pause, Count };

enum class Device { Touch, Mouse, Keyboard, Controller };

class Input {
 public:
  // Backends and tests feed events in.
  static void push_pointer(const PointerEvent& e);
  static void set_action(Action a, bool held, Device from);
  static void set_window_size(int width, int height);

  // Pointer events since the last take, oldest first (the UI takes them once a frame).
  static std::vector<PointerEvent> take_pointer_events();
  // Pointers down now, by id, with their latest position.
  static const std::map<long long, Vec2>& pointers_down();

  // Whether an action is held, and whether it went down or up during the current frame.
  static bool held(Action a);
  static bool pressed_this_frame(Action a);
  static bool released_this_frame(Action a);
  // Ends the frame's pressed/released flags (the engine calls it at the end of each frame).
  static void end_frame();

  static Device last_device();
  static int window_width();
  static int window_height();
  // Forgets everything (tests, scene resets).
  static void reset();

  static const char* action_name(Action a);
  // An action by its name ("Left", "Fire", ...); returns false when unknown.
  static bool action_from_name(const std::string& name, Action& out);
};

}  // namespace engine

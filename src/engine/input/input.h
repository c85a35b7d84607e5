// Input from every device, gathered by the backend and read by the UI and the game: pointers (mouse and
// each finger its own pointer), named game actions from keyboard and controller, and which kind of
// device was used last (on-screen controls hide while a keyboard or controller plays).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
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

// One call that reached the input, kept whole: what a recording of a run stores and its replay feeds
// back through Input::apply.
struct InputEvent {
  enum class Kind { Pointer, Action, Source, ReleaseAll, WindowSize };
  Kind kind = Kind::Pointer;
  PointerEvent pointer{};          // Pointer
  Action action = Action::Count;   // Action, Source
  long long source = 0;            // Source
  bool held = false;               // Action, Source
  Device device = Device::Touch;   // Action, Source
  int width = 0, height = 0;       // WindowSize
};

// Sees every call that reaches the input before it acts (a recorder), and may turn it away (a replay
// lets through only the events it feeds, so a window's own events do not mix into the recorded run).
class InputTap {
 public:
  virtual ~InputTap() = default;
  // False drops the event as if it had never come.
  virtual bool admit(const InputEvent& event) = 0;
};

// The state belongs to the current engine: a new engine starts with nothing held and no pointer down.
class Input {
 public:
  // Backends and tests feed events in.
  static void push_pointer(const PointerEvent& e);
  // Holds or releases an action outright (tests, the console); a release also lets go of every key
  // and button that held it.
  static void set_action(Action a, bool held, Device from);
  // One physical source of an action (a key, a controller button, a stick direction), named by an id
  // the backend picks: the action is held while any of its sources is, so an arrow and A/D, or a key
  // and the stick, can hold Left together and letting go of one keeps it held.
  static void set_source(Action a, long long source, bool held, Device from);
  // Lets go of every action and lifts every pointer (with an Up event each), as when the window loses
  // focus and the releases would never arrive.
  static void release_all();
  static void set_window_size(int width, int height);
  // Makes the call the event stands for.
  static void apply(const InputEvent& event);
  // The tap that sees the current engine's input from now on (nullptr: none). It must outlive its use.
  static void set_tap(InputTap* tap);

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
  // True while a keyboard or a controller was used last: the on-screen controls may hide.
  static bool keys_in_use();
  static int window_width();
  static int window_height();

  // Where a point of the 1920x1080 reference canvas (origin top-left) lands in the window, in pixels.
  // By default the canvas is fitted whole and centred; the UI installs its own rule when it differs.
  using CanvasMapping = std::function<Vec2(Vec2 canvas, int window_width, int window_height)>;
  static void set_canvas_mapping(CanvasMapping mapping);
  static Vec2 canvas_to_window(Vec2 canvas);

  static const char* action_name(Action a);
  // An action by its name ("Left", "Fire", ...); returns false when unknown.
  static bool action_from_name(const std::string& name, Action& out);
  static const char* device_name(Device d);
};

// Presses on-screen buttons from the keyboard and controller: while its action goes down and up it
// calls the same operations that the button's press and release call, so every device reaches the
// game the same way. Put it on an object that stays shown (the screen's root) with `target` naming
// the button, so that it works while the touch controls are hidden.
// An operation "Type.Op(args)" goes to the first component of that type found on the target, then
// in the target's children (hidden ones too), then in its parents, then the type's singleton.
class ActionTrigger : public Component {
 public:
  std::string action;              // "Left", "Right", "Jump", "Fire", "Sprint", "Skill" or "Pause"
  std::string on_press;            // operation called when the action goes down ("" for none)
  std::string on_release;          // operation called when it goes up ("" for none)
  Ref<GameObject> target;          // the object whose components are called; unset: this object

  void on_create() override;
  void on_enable() override;
  void on_frame() override;

 private:
  void call(const std::string& binding);
  bool covered();
  bool valid_ = false;
  Action action_ = Action::Count;
  bool was_held_ = false;
  bool stale_ = false;  // held since before this was enabled: ignored until let go
};

// Shows `target` (the container of the on-screen controls, a child of this object) while the player
// uses touch or the mouse, and hides it while a keyboard or controller is in use. While keys play it
// keeps the target hidden, whoever shows it (a level's start button shows its controls); when touch
// comes back it shows the target again only if it was the one that hid it, so the game's own hiding
// stays as it was. It first looks in the screen's first frame, after the screen's own start has
// hidden what it hides; content starts with the controls shown.
class TouchControls : public Component {
 public:
  Ref<GameObject> target;        // the on-screen controls; unset: nothing is hidden
  bool show_with_mouse = true;   // a mouse counts as touch (desktop play with the mouse)

  void on_frame() override { apply(); }

 private:
  void apply();
  bool hid_ = false;  // the target is hidden because keys play
};

class Registry;
// The input components and the console's touch and key commands.
void register_input_types(Registry& registry);

}  // namespace engine

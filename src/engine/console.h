// The console: one command a line against the running engine, for tests, tools and debugging.
//   step SECONDS | frames N | seed N | scene NAME
//   get Type.field | set Type.field JSON | dump Type | call Type.Operation(JSON, ...)
//   live Type | timescale | active | echo TEXT     (echo prints TEXT: labels in a script's transcript)
//   touch down ID X Y | touch move ID X Y | touch up ID [X Y] | tap ID X Y     (fingers; ID -1 is the mouse)
//     X Y in window pixels, or N% of the window, or Nc in units of the 1920x1080 canvas (both coordinates)
//   key down ACTION | key up ACTION | key tap ACTION     (Left Right Jump Fire Sprint Skill Pause)
//   input     (held actions, pointers down, last device, window size)
//   music     (the music's clip, playing, paused, loop, volume; background; the audio backend)
//   shot FILE [W H]     (a PNG of the frame: the window's; headless, drawn W x H, by default the window's size)
//   window [W H]        (the window's size in pixels; headless, numbers set it; 1920 x 1080 to begin with)
//   insets [L T R B]    (the safe area's insets in window pixels; without numbers prints them)
//   widget PATH         (where the showing screen object PATH, "Name" or "Parent/Name", is: window pixels)
//   transform Type [X Y [Z] | OBJECT]  (the world position, rotation in Euler degrees and scale of the
//                       component's object; given X Y (Z), or an object "Name" or "Name/Child", it is
//                       first put there)
//   camera              (the same of the main camera's object, with its name and size)
//   focus on|off        (the app gains or loses focus)    background on|off   (goes to the background, comes back)
//   played [clear]      (the clips the silent audio backend started, oldest first; clear forgets them)
// Type is a registered component name, optionally "Type#k" for the k-th live one (from 0), or "Type@ID"
// for the one on the object of instance id ID (or, when that object has none, the first below it).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "engine/resources.h"

namespace engine {

class Engine;
class Transform;

// The longest run one command may ask for: a day of game time, in seconds and in 60 Hz frames.
constexpr double kMaxConsoleSeconds = 86400;
constexpr long long kMaxConsoleFrames = 86400LL * 60;

class Console {
 public:
  // The engine's areas and the game add their own commands to the engine's registry (add_command).
  Console(Engine& engine, std::ostream& out, std::ostream& err) : engine_(engine), out_(out), err_(err) {}
  // Runs one line; false when it failed (the error is on err).
  bool run_line(const std::string& line);
  // Runs every line; the exit code: 0, or 1 when any command failed.
  int run_script(std::istream& in);

 private:
  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
};

// JSON on one line, with floats printed so that a 32-bit float reads back to the same value.
std::string format_json(const Json& value);

// {"position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z]} of a transform, in world terms
// (rotation in Euler degrees).
Json world_transform_json(const Transform& t);

// "on" or "off" (also true/false, 1/0) as a flag; std::invalid_argument naming `command` otherwise.
bool parse_on_off(const std::string& command, const std::string& word);

}  // namespace engine

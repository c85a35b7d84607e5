// The SDL2 backend: a real window and renderer, the frame loop at the target rate, and the
// application events (quit, focus, background). SDL headers stay inside this folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform.h"

namespace engine {

struct WindowOptions {
  std::string title = "Tail Run";
  int width = 1280, height = 720;
  bool vsync = true;
  // Called once, as soon as the first frame has been handed to the screen.
  std::function<void()> on_first_present;
};

// Opens the window; throws std::runtime_error naming what failed when SDL cannot start.
std::unique_ptr<Platform> make_sdl_platform(const WindowOptions& options);

}  // namespace engine

// Shared inside the SDL backend only: the window, the renderer and the listeners of raw SDL events.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

namespace engine {

class Engine;

struct SdlContext {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Called for every SDL event before the platform handles it (input, audio, device resets).
  std::vector<std::function<void(Engine&, const SDL_Event&)>> event_sinks;
  // Called once a frame to draw, before the frame is presented.
  std::vector<std::function<void(Engine&, SDL_Renderer*)>> draw_passes;
};

// The context of the open window, or nullptr when there is none.
SdlContext* sdl_context();

}  // namespace engine

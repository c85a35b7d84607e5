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

// Input (sdl_input.cpp): installs the event sink that feeds engine::Input once the window exists;
// handle_sdl_input is that sink's work for one event (tests call it with events made by hand).
void install_sdl_input();
void handle_sdl_input(const SDL_Event& e);

// Audio (sdl_audio.cpp): opens the mixer and makes it the backend, or keeps the silent one when
// there is no audio device; shutdown closes it before SDL quits (waiting for a start under way).
void install_sdl_audio();
void shutdown_sdl_audio();
// The same start off the frame's thread (where the platform has threads): begin opens the device
// there, and poll, called on the frame's thread, makes the mixer the backend once it is open. A
// machine without a sound card takes a tenth of a second to say so; the frames go on meanwhile.
// Nothing else may start or stop an SDL subsystem until poll has seen the start end.
void begin_sdl_audio();
void poll_sdl_audio();

// Rendering (sdl_renderer.cpp): installs the draw pass of the cameras and screens and the sink that
// recovers from a lost render device; shutdown frees textures and fonts before the renderer goes.
void install_sdl_renderer();
// Once the engine runs: the window's renderer takes the art asked for ahead of its first drawing.
void start_sdl_renderer(Engine& engine);
void shutdown_sdl_renderer();

}  // namespace engine

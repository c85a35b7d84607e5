// What drawing asks of the GL driver under SDL's renderer that SDL's own calls do not give: that a
// picture's storage really goes with its texture, and that a camera's picture is drawn before the
// screen's drawing goes on. With another renderer (SDL's software one, the browser's) the texture
// is only destroyed and nothing waits.
#pragma once

#include <SDL.h>

namespace engine {

// Destroys a texture that was drawn into (SDL_TEXTUREACCESS_TARGET). SDL's GL renderers keep one
// framebuffer object for each size of picture drawn into, for the renderer's life, and the last
// picture drawn into it stays attached to it, so the driver kept that picture's storage after the
// texture was destroyed. It is detached first.
void destroy_drawn_texture(SDL_Renderer* renderer, SDL_Texture* texture);

// Waits until what was drawn so far is drawn, on the desktop's GL. A software GL driver draws a
// frame on threads of its own while the next drawing is gathered; a camera's picture drawn into
// ahead of the screen made it gather a third frame's worth at times, and keep that memory (some
// 3 MB in about half the runs of a level started from the home screen).
void finish_drawing(SDL_Renderer* renderer);

}  // namespace engine

// The GL calls behind SDL's renderer that the game makes itself, looked up from the driver SDL opened.
#include "engine/sdl/sdl_gl_driver.h"

#include <cstring>

namespace engine {
namespace {

enum class Gl { kNone, kDesktop, kEmbedded };

Gl gl_of(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
  (void)renderer;
  return Gl::kNone;  // the browser's WebGL: its memory is the browser's to manage
#else
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return Gl::kNone;
  if (std::strcmp(info.name, "opengl") == 0) return Gl::kDesktop;
  if (std::strcmp(info.name, "opengles2") == 0) return Gl::kEmbedded;
  return Gl::kNone;
#endif
}

template <typename F>
F gl_function(const char* name, const char* other = nullptr) {
  void* f = SDL_GL_GetProcAddress(name);
  if (!f && other) f = SDL_GL_GetProcAddress(other);
  return reinterpret_cast<F>(f);
}

}  // namespace

void destroy_drawn_texture(SDL_Renderer* renderer, SDL_Texture* texture) {
  using AttachTexture = void(SDLCALL*)(unsigned target, unsigned attachment, unsigned textarget, unsigned texture,
                                       int level);
  constexpr unsigned kFramebuffer = 0x8D40, kColorAttachment0 = 0x8CE0, kTexture2D = 0x0DE1;
  SDL_Texture* before = SDL_GetRenderTarget(renderer);
  if (gl_of(renderer) != Gl::kNone && before != texture) {
    static const auto attach = gl_function<AttachTexture>("glFramebufferTexture2D", "glFramebufferTexture2DEXT");
    // Binding the picture binds its framebuffer with it attached; SDL attaches a picture again
    // each time it draws into one, so detaching it behind SDL's back changes nothing it relies on.
    if (attach && SDL_SetRenderTarget(renderer, texture) == 0) {
      attach(kFramebuffer, kColorAttachment0, kTexture2D, 0, 0);
      SDL_SetRenderTarget(renderer, before);
    }
  }
  SDL_DestroyTexture(texture);
}

void finish_drawing(SDL_Renderer* renderer) {
  // Only the desktop's: a phone's GPU keeps no such memory, and would only lose time waiting.
  if (gl_of(renderer) != Gl::kDesktop) return;
  static const auto finish = gl_function<void(SDLCALL*)()>("glFinish");
  SDL_RenderFlush(renderer);
  if (finish) finish();
}

}  // namespace engine

// The yardstick for the game's cold start and memory: a bare SDL program that opens a window of the
// game's size with the same renderer, clears it, presents one frame and exits. Once the frame is
// presented it prints "first frame SECONDS" from the monotonic clock, as the game does with
// --first-frame-time; bench/cold_start.sh times both from their launch to that line and to their
// exit, and compares their peak memory.
// With --draw-picture it also draws one small picture before the present: a software GL driver
// compiles its shaders and maps its compiler at the first textured draw, memory that any program
// drawing a picture pays, so the game's own memory reads better against this window.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

int main(int argc, char** argv) {
  const bool draw_picture = argc > 1 && std::strcmp(argv[1], "--draw-picture") == 0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 0x8e, 0xd1, 0xf2, 0xff);
  SDL_RenderClear(renderer);
  if (draw_picture) {
    const int side = 64;
    std::vector<Uint32> pixels(side * side, 0xffe08040u);
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (!picture) return 1;
    SDL_UpdateTexture(picture, nullptr, pixels.data(), side * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_Rect where{100, 100, side, side};
    SDL_RenderCopy(renderer, picture, nullptr, &where);
  }
  SDL_RenderPresent(renderer);
  timespec shown{};
  clock_gettime(CLOCK_MONOTONIC, &shown);
  std::printf("first frame %.6f\n", double(shown.tv_sec) + double(shown.tv_nsec) * 1e-9);
  std::fflush(stdout);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// The yardstick for the game's cold start and memory: a bare SDL program that opens a window of the
// game's size with the same renderer, clears it, presents one frame and exits. Once the frame is
// presented it prints "first frame SECONDS" from the monotonic clock, as the game does with
// --first-frame-time; bench/cold_start.sh times both from their launch to that line and to their
// exit, and compares their peak memory.
#include <SDL.h>

#include <cstdio>
#include <ctime>

int main(int, char**) {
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

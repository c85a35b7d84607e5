#include "engine/sdl/sdl_platform.h"

#include "engine/sdl/sdl_internal.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/render/sprite_info.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_render.h"

namespace engine {
namespace {

// Points into the live SdlPlatform and owns nothing.
SdlContext* g_context = nullptr;

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(const WindowOptions& options) : on_first_present_(options.on_first_present) {
    // Game controllers and sound start after the first frame (see present). SDL's timer thread is
    // not asked for either: the game sets no SDL timers (SDL would start it for one), and a second
    // thread running while SDL starts its video made that start 4 ms slower.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    // The sprites' manifest, which the first frame reads for every sprite it draws, is parsed while
    // the renderer starts (for the same reason not before).
    Resources::read_ahead(kSpriteManifest);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    context_.window = window_;
    context_.renderer = renderer_;
    g_context = &context_;
    install_sdl_input();
    install_sdl_renderer();
  }
  ~SdlPlatform() override {
    shutdown_sdl_audio();
    shutdown_sdl_renderer();
    g_context = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void start(Engine& engine) override {
    add_screenshot_command(engine.registry());
    start_sdl_renderer(engine);
  }

  bool pump(Engine& engine) override {
    poll_sdl_audio();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      for (auto& sink : context_.event_sinks) sink(engine, e);
      switch (e.type) {
        case SDL_QUIT:
          engine.quit();
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          engine.set_background(true);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          engine.set_background(false);
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.set_focus(true);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.set_focus(false);
          break;
        default:
          break;
      }
    }
    return !engine.quit_requested();
  }

  void present(Engine& engine) override {
    // The home colour of the game's sky until the renderer draws the scene over it.
    SDL_SetRenderDrawColor(renderer_, 0x8e, 0xd1, 0xf2, 0xff);
    SDL_RenderClear(renderer_);
    for (auto& pass : context_.draw_passes) pass(engine, renderer_);
    SDL_RenderPresent(renderer_);
    if (on_first_present_) {
      on_first_present_();
      on_first_present_ = nullptr;
    }
    // What the first frame does not need starts once it is up. Looking for game controllers takes
    // a few milliseconds; they are announced as plugged in at the next frame. Sound opens off the
    // frame's thread, as finding out that there is no sound card can take longer than everything
    // before the first frame; the music asked for meanwhile carries on once it is open.
    if (!started_after_first_frame_) {
      started_after_first_frame_ = true;
      if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "tailrun: no game controllers (%s)\n", SDL_GetError());
      begin_sdl_audio();
    }
  }

  double seconds() override { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

  void wait_until(double t) override {
    double now = seconds();
    // Whole milliseconds, rounded down: 5.4 ms ahead asks for a delay of 5. The check also keeps a
    // time already past from becoming a huge unsigned delay.
    if (t > now + 0.001) SDL_Delay(Uint32((t - now) * 1000.0));
  }

  bool fixed_frame_time() const override { return false; }

  std::string default_data_dir() override {
    // SDL creates the folder if needed and ends the path with a separator, which is stripped
    // below.
    char* p = SDL_GetPrefPath("TailRun", "TailRun");
    if (!p) return ".";
    std::string dir = p;
    SDL_free(p);
    while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
  }

  std::vector<std::string> preferred_locales() override {
    std::vector<std::string> out;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
      // An entry without a language ends the list. "en" with "US" gives "en_US", and "en" without
      // a country stays "en".
      for (SDL_Locale* l = list; l->language; ++l)
        out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
      SDL_free(list);
    }
    return out;
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlContext context_;
  bool started_after_first_frame_ = false;
  std::function<void()> on_first_present_;
};

}  // namespace

SdlContext* sdl_context() { return g_context; }

std::unique_ptr<Platform> make_sdl_platform(const WindowOptions& options) {
  return std::make_unique<SdlPlatform>(options);
}

}  // namespace engine

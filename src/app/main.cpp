// tailrun: the game in a window, headless runs, the console and the save tools.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/content_check.h"
#include "app/run_summary.h"
#include "engine/console.h"
#include "engine/engine.h"
#include "engine/folders.h"
#include "engine/frame_loop.h"
#include "engine/headless/headless_platform.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "game/ads/AdsNetworks.h"
#include "game/register.h"
#if TAILRUN_HAS_SDL
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_render.h"
#endif
#if TAILRUN_HAS_SAVE_COMMAND
#include "app/save_command.h"
#endif

namespace {

// The content folder: the one asked for, else next to the program, else the source tree's.
std::string find_content(const std::string& asked) {
  if (!asked.empty()) {
    if (!engine::is_folder(asked)) throw std::runtime_error("content folder \"" + asked + "\" does not exist");
    return asked;
  }
  // The game's own content has its scenes; the build's generated folder (fonts) does not.
  std::string here = engine::program_folder();
  for (const std::string& c : {here + "/content", here + "/../content", std::string(TAILRUN_DEFAULT_CONTENT)})
    if (engine::is_folder(c + "/Scenes")) return c;
  return "content";
}

// Makes the folder and its parents; true when it is there afterwards.
bool make_dirs(const std::string& dir) { return engine::make_folders(dir); }

// The --screenshot picture, from the window or, headless, from the software renderer.
void save_last_frame(engine::Engine& engine, const std::string& file) {
  if (file.empty()) return;
#if TAILRUN_HAS_SDL
  engine::save_screenshot(engine, file);
#else
  (void)engine;
  throw std::runtime_error("this build has no renderer to take a screenshot with");
#endif
}

void set_content_roots(const CommandLine& cl) {
  std::string content = find_content(cl.content_dir);
  std::vector<std::string> roots{content};
  if (engine::is_folder(TAILRUN_GENERATED_CONTENT)) roots.push_back(TAILRUN_GENERATED_CONTENT);
  engine::Resources::set_roots(roots);
}

int run_game(const CommandLine& cl) {
  set_content_roots(cl);

  engine::Engine engine;
  RegisterGame(engine);
  std::unique_ptr<engine::Platform> platform;
#if TAILRUN_HAS_SDL
  if (!cl.headless) platform = engine::make_sdl_platform({});
#else
  if (!cl.headless) throw std::runtime_error("this build has no window: run with --headless");
#endif
  if (!platform) platform = std::make_unique<engine::HeadlessPlatform>();
  engine.set_headless(cl.headless);
  std::string data_dir = cl.data_dir.empty() ? platform->default_data_dir() : cl.data_dir;
  if (!make_dirs(data_dir)) {
    // A folder asked for must be usable; the user's own data folder failing still lets the game play.
    if (!cl.data_dir.empty()) throw std::runtime_error("cannot make the data folder \"" + data_dir + "\"");
    std::cerr << "tailrun: cannot make the data folder \"" << data_dir << "\"; progress will not be saved\n";
  }
  engine.set_data_dir(data_dir);
  engine.set_background_writes(true);  // saves are written off the frame's thread
  engine.set_preferred_locales(platform->preferred_locales());
  if (cl.seed) engine.random().seed(*cl.seed);
  if (!cl.ads_placement.empty()) SetAdsBehaviour(engine, "placement", cl.ads_placement);
  if (!cl.ads_object.empty()) SetAdsBehaviour(engine, "object", cl.ads_object);
  platform->start(engine);

  engine.load_scene(cl.scene);
  if (cl.autoplay) StartAutoplay(engine);
  if (!cl.level.empty()) StartInLevel(engine, cl.level, cl.animal);

  if (!cl.script.empty()) {
    engine.step_frame(1.0f / 60.0f);  // the first scene is in place before the first command
#if TAILRUN_HAS_SDL
    engine::add_screenshot_command(engine.registry());
#endif
    engine::Console console(engine, std::cout, std::cerr);
    int status = 0;
    if (cl.script == "-") {
      status = console.run_script(std::cin);
    } else {
      if (engine::is_folder(cl.script)) throw std::runtime_error("the script \"" + cl.script + "\" is a folder, not a file");
      std::ifstream in(cl.script);
      if (!in) throw std::runtime_error("cannot read the script \"" + cl.script + "\"");
      status = console.run_script(in);
    }
    save_last_frame(engine, cl.screenshot);
    return status;
  }

  engine::FrameLoopOptions options;
  if (cl.frames) options.frame_limit = *cl.frames;
  if (cl.seconds) options.seconds_limit = *cl.seconds;
  RunSummary summary;
  options.after_frame = [&](float dt) { summary.frame(engine.active_scene(), dt); };
  // A headless run stops at the first error, with exit code 1; a player's game keeps running: the
  // operation that met bad content stops, and says so once.
  if (!cl.headless) options.on_frame_error = [](const std::exception& e) { std::cerr << "tailrun: " << e.what() << "\n"; };
  const auto wall_start = std::chrono::steady_clock::now();
  engine::FrameLoop loop(engine, *platform, options);
  loop.run();
  switch (loop.ended_by()) {
    case engine::FrameLoopEnd::FrameLimit:
      summary.ended("the " + std::to_string(*cl.frames) + " frames asked for were played");
      break;
    case engine::FrameLoopEnd::SecondsLimit: {
      char asked[64];
      std::snprintf(asked, sizeof asked, "%.9g", *cl.seconds);
      summary.ended(std::string("the ") + asked + " s of game time asked for were played");
      break;
    }
    case engine::FrameLoopEnd::Quit: summary.ended("the game quit"); break;
    case engine::FrameLoopEnd::Closed:
    case engine::FrameLoopEnd::Running: summary.ended("the window was closed"); break;
  }
  save_last_frame(engine, cl.screenshot);
  if (cl.headless) {
    summary.print(std::cout, std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl;
  try {
    cl = ParseCommandLine(args);
  } catch (const std::invalid_argument& e) {
    std::cerr << "tailrun: " << e.what() << "\n" << "Try 'tailrun --help'.\n";
    return 2;
  }
  if (cl.help) {
    std::cout << UsageText();
    return 0;
  }
  try {
    if (cl.save_command) {
#if TAILRUN_HAS_SAVE_COMMAND
      engine::HeadlessPlatform p;
      std::string dir = cl.data_dir.empty() ? p.default_data_dir() : cl.data_dir;
      return run_save_command(cl.save_args, dir + "/SaveData", std::cout, std::cerr);
#else
      std::cerr << "tailrun: the save tools are not part of this build\n";
      return 1;
#endif
    }
    if (cl.check_command) {
      set_content_roots(cl);
      return RunContentCheck(std::cout, std::cerr);
    }
    return run_game(cl);
  } catch (const std::exception& e) {
    std::cerr << "tailrun: " << e.what() << "\n";
    return 1;
  }
}

// tailrun: the game in a window, headless runs, the console and the save tools.
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/balance/balance.h"
#include "app/balance/run_stats.h"
#include "app/bot/bot.h"
#include "app/command_line.h"
#include "app/level_launcher.h"
#include "app/content_check.h"
#include "app/replay/recording.h"
#include "app/replay/replay.h"
#include "app/run_summary.h"
#include "engine/console.h"
#include "engine/engine.h"
#include "engine/folders.h"
#include "engine/frame_loop.h"
#include "engine/input/input.h"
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

// Sets the content roots; returns the game's content folder.
std::string set_content_roots(const CommandLine& cl) {
  std::string content = find_content(cl.content_dir);
  std::vector<std::string> roots{content};
  if (engine::is_folder(TAILRUN_GENERATED_CONTENT)) roots.push_back(TAILRUN_GENERATED_CONTENT);
  engine::Resources::set_roots(roots);
  return content;
}

// A folder of its own for a replay that was given none, so that it never writes over the player's save.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : std::string("/tmp")) +
                          "/tailrun-replay-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a folder for the replay's save");
    path_ = buf.data();
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Processor time this thread has used: what a frame costs, whatever else the machine runs.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The system's monotonic clock, which a program timing the start from outside reads as well.
double MonotonicSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Writes the file whole or not at all: a half-written statistics file is not read as a run.
void WriteWhole(const std::string& file, const std::string& text) {
  const std::string part = file + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write \"" + part + "\"");
  }
  std::filesystem::rename(part, file);
}

std::string end_text(engine::FrameLoopEnd end, const CommandLine& cl) {
  switch (end) {
    case engine::FrameLoopEnd::FrameLimit: return "the " + std::to_string(*cl.frames) + " frames asked for were played";
    case engine::FrameLoopEnd::SecondsLimit: {
      char asked[64];
      std::snprintf(asked, sizeof asked, "%.9g", *cl.seconds);
      return std::string("the ") + asked + " s of game time asked for were played";
    }
    case engine::FrameLoopEnd::Quit: return "the game quit";
    case engine::FrameLoopEnd::Stopped: return "the recording was played to its end";
    default: return "the window was closed";
  }
}

int run_game(const CommandLine& cl) {
  const std::string content_dir = set_content_roots(cl);
  std::unique_ptr<Recording> recording;
  if (!cl.replay.empty()) recording = std::make_unique<Recording>(ReadRecording(cl.replay));
  const std::string first_scene = recording ? recording->scene : cl.scene;
  const std::string level = recording ? recording->level : cl.level;
  const int animal = recording ? recording->animal : cl.animal;

  // Made before the engine, so that it goes after the engine's last save was written into it.
  std::unique_ptr<ScratchFolder> scratch;
  if (recording && cl.data_dir.empty()) scratch = std::make_unique<ScratchFolder>();
  engine::Engine engine;
  RegisterGame(engine);
  std::unique_ptr<engine::Platform> platform;
#if TAILRUN_HAS_SDL
  if (!cl.headless) {
    engine::WindowOptions window;
    if (cl.first_frame_time) window.on_first_present = [] {
      std::printf("first frame %.6f\n", MonotonicSeconds());
      std::fflush(stdout);
    };
    platform = engine::make_sdl_platform(window);
  }
#else
  if (!cl.headless) throw std::runtime_error("this build has no window: run with --headless");
#endif
  if (!platform) platform = std::make_unique<engine::HeadlessPlatform>();
  engine.set_headless(cl.headless);
#if TAILRUN_HAS_SDL
  if (!cl.raster_cache.empty()) engine::set_raster_cache(cl.raster_cache);
#endif
  std::string data_dir = scratch ? scratch->path() : cl.data_dir.empty() ? platform->default_data_dir() : cl.data_dir;
  if (!make_dirs(data_dir)) {
    // A folder asked for must be usable; the user's own data folder failing still lets the game play.
    if (!cl.data_dir.empty()) throw std::runtime_error("cannot make the data folder \"" + data_dir + "\"");
    std::cerr << "tailrun: cannot make the data folder \"" << data_dir << "\"; progress will not be saved\n";
  }
  engine.set_data_dir(data_dir);
  engine.set_background_writes(true);  // saves are written off the frame's thread
  engine.set_preferred_locales(recording ? recording->locales : platform->preferred_locales());
  const std::string ads_placement = recording ? recording->ads_placement : cl.ads_placement;
  const std::string ads_object = recording ? recording->ads_object : cl.ads_object;
  if (recording) {
    const std::string content = ContentVersion(content_dir);
    if (content != recording->content)
      std::cerr << "tailrun: the recording was made with other content (" << recording->content << ", this is "
                << content << "); the replay may go another way\n";
    if (!engine.claim_data_dir()) throw std::runtime_error("another copy of the game uses \"" + data_dir + "\"");
    RestoreDataFolder(data_dir, recording->files);
    engine.random().seed(recording->seed);
  } else if (cl.seed) {
    engine.random().seed(*cl.seed);
  }
  if (!ads_placement.empty()) SetAdsBehaviour(engine, "placement", ads_placement);
  if (!ads_object.empty()) SetAdsBehaviour(engine, "object", ads_object);
  platform->start(engine);

  // The run's input goes through a recorder or comes from a replay; a state digest is said each second.
  std::unique_ptr<RunRecorder> recorder;
  std::unique_ptr<RunReplayer> replayer;
  DigestClock digests;
  if (!cl.record.empty()) {
    Recording start;
    start.seed = engine.random().seeded_with();
    start.content = ContentVersion(content_dir);
    start.locales = engine.preferred_locales();
    start.window_width = engine::Input::window_width();
    start.window_height = engine::Input::window_height();
    start.scene = first_scene;
    start.level = level;
    start.animal = animal;
    start.ads_placement = ads_placement;
    start.ads_object = ads_object;
    if (engine.claim_data_dir()) start.files = DataFolderFiles(data_dir);
    recorder = std::make_unique<RunRecorder>(cl.record, start);
    digests.add_sink([&](const std::string& seconds, const std::string& hash) { recorder->digest(seconds, hash); });
  }
  if (recording) {
    replayer = std::make_unique<RunReplayer>(std::move(*recording));
    replayer->start();
    digests.add_sink([&](const std::string& seconds, const std::string& hash) { replayer->check(seconds, hash); });
  }
  if (cl.digest)
    digests.add_sink([](const std::string& seconds, const std::string& hash) {
      std::cout << "digest " << seconds << " " << hash << "\n";
    });

  engine.load_scene(first_scene);
  std::unique_ptr<Bot> bot;
  if (cl.autoplay) {
    BotSettings settings;
    settings.skill = BotSkillFromName(cl.bot_skill);
    settings.touch = cl.bot_touch;
    settings.seed = engine.random().seeded_with() ^ 0x9e3779b9u;
    if (cl.start_run) settings.mode = cl.upside_down ? 1 : 0;
    bot = std::make_unique<Bot>(engine, settings);
  }
  if (!level.empty()) StartInLevel(engine, level, animal);
  if (cl.start_run) StartRun(engine, cl.animal, cl.upside_down);
  std::unique_ptr<RunStats> stats;
  if (!cl.stats.empty() || cl.one_run) {
    RunStatsSettings settings;
    settings.bot_skill = cl.autoplay ? cl.bot_skill : "";
    settings.seed = engine.random().seeded_with();
    settings.one_run = cl.one_run;
    stats = std::make_unique<RunStats>(engine, settings);
  }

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
  // A player's game keeps running: the operation that met bad content stops, and says so once. A
  // headless run stops at the first error, with exit code 1.
  if (!cl.headless) options.on_frame_error = [](const std::exception& e) { std::cerr << "tailrun: " << e.what() << "\n"; };
  RunSummary summary;
  // Real time between shown frames, for measuring stalls (the first counts from the loop's start).
  std::ofstream frame_log;
  if (!cl.frame_times.empty()) {
    frame_log.open(cl.frame_times, std::ios::trunc);
    if (!frame_log) throw std::runtime_error("cannot write the frame times \"" + cl.frame_times + "\"");
  }
  auto last_shown = std::chrono::steady_clock::now();
#if TAILRUN_HAS_SDL
  engine::TextureStats textures_before;
#endif
  auto log_frame_time = [&] {
    if (!frame_log.is_open()) return;
    auto now = std::chrono::steady_clock::now();
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.9g", std::chrono::duration<double, std::milli>(now - last_shown).count());
    frame_log << engine.active_scene() << ' ' << ms;
#if TAILRUN_HAS_SDL
    // And what the frame spent making sprite textures: how many, rasterised anew, milliseconds.
    engine::TextureStats t = engine::window_texture_stats();
    std::snprintf(ms, sizeof ms, "%.9g", (t.seconds - textures_before.seconds) * 1000);
    frame_log << ' ' << t.made - textures_before.made << ' ' << t.rasterised - textures_before.rasterised << ' ' << ms;
    textures_before = t;
#endif
    frame_log << '\n';
    last_shown = now;
  };
  // A frame's cost is the processor time from one frame's end to the next's, less the bot's thinking.
  double frame_cpu_mark = ThreadCpuSeconds(), bot_cpu = 0;
  options.before_step = [&](float& dt) {
    if (replayer) {
      if (engine.quit_requested() || !replayer->before_frame(dt)) return false;
    } else if (bot) {
      const double before = stats ? ThreadCpuSeconds() : 0;
      bot->before_frame();
      if (stats) bot_cpu += ThreadCpuSeconds() - before;
    }
    return true;
  };
  options.after_frame = [&](float dt) {
    if (recorder) recorder->frame(dt);
    digests.after_frame(engine, dt);
    summary.frame(engine.active_scene(), dt);
    log_frame_time();
    if (stats) {
      const double mark = ThreadCpuSeconds();
      stats->frame(mark - frame_cpu_mark - bot_cpu);
      frame_cpu_mark = mark;
      bot_cpu = 0;
    }
  };
  engine::FrameLoop loop(engine, *platform, options);
  const auto wall_start = std::chrono::steady_clock::now();
  loop.run();
  if (cl.first_frame_time && !cl.headless) {
    std::printf("last frame %.6f\n", MonotonicSeconds());
    std::fflush(stdout);
  }
  digests.at_end(engine);
  if (recorder) recorder->end();
  if (stats) {
    engine::Json played = stats->finish();
    if (!cl.stats.empty()) WriteWhole(cl.stats, played.dump(1) + "\n");
  }
  summary.ended(end_text(loop.ended_by(), cl));
  save_last_frame(engine, cl.screenshot);
  if (cl.headless) {
    summary.print(std::cout, std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count());
    if (bot) bot->print_summary(std::cout);
  }
  if (replayer) {
    if (replayer->differs()) {
      std::cerr << "tailrun: " << replayer->difference() << "\n";
      return 1;
    }
    if (!replayer->recording().ended && replayer->frames_played() == replayer->recording().frames.size())
      std::cerr << "tailrun: the recording stops short (the recorded run did not end): it was played as far as it goes\n";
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
    if (cl.balance_command) {
      BalanceHost host;
      host.program = std::filesystem::read_symlink("/proc/self/exe").string();
      host.use_content = [](const std::string& content) {
        CommandLine with;
        with.content_dir = content;
        set_content_roots(with);
      };
      host.tools_dir = TAILRUN_TOOLS_DIR;
      return RunBalance(cl.balance_args, host, std::cout, std::cerr);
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

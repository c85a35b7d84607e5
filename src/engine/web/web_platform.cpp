#include "engine/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/data_file.h"
#include "engine/engine.h"
#include "engine/frame_loop.h"
#include "engine/platform.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_platform.h"

namespace engine {
namespace {

// The SDL backend with the page's clock, beat and data folder.
class WebPlatform : public Platform {
 public:
  explicit WebPlatform(std::unique_ptr<Platform> sdl) : sdl_(std::move(sdl)) {}
  void start(Engine& engine) override { sdl_->start(engine); }
  bool pump(Engine& engine) override { return sdl_->pump(engine); }
  void present(Engine& engine) override { sdl_->present(engine); }
  double seconds() override { return emscripten_get_now() / 1000.0; }
  // The page's animation frames set the beat; a page must never block.
  void wait_until(double) override {}
  bool fixed_frame_time() const override { return false; }
  std::string default_data_dir() override { return kWebDataDir; }
  std::vector<std::string> preferred_locales() override { return sdl_->preferred_locales(); }

 private:
  std::unique_ptr<Platform> sdl_;
};

// How long the frames' own work took (not the wait for the next animation frame), over the last few
// seconds: the page's test reads it against the frame budget.
class FrameTimes {
 public:
  void add(double ms) {
    if (times_.size() < kKept) {
      times_.push_back(ms);
    } else {
      times_[next_] = ms;
      next_ = (next_ + 1) % kKept;
    }
  }
  void clear() {
    times_.clear();
    next_ = 0;
  }
  Json summary() const {
    Json j = Json::object();
    j["frames"] = times_.size();
    if (times_.empty()) return j;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double t : sorted) sum += t;
    j["mean_ms"] = sum / double(sorted.size());
    j["median_ms"] = sorted[sorted.size() / 2];
    j["p95_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    j["max_ms"] = sorted.back();
    return j;
  }

 private:
  static constexpr size_t kKept = 300;
  std::vector<double> times_;
  size_t next_ = 0;
};

// Everything the page keeps while it is open: made once, never freed (the page's frames call back
// into it after main has returned).
struct Page {
  std::function<void(Engine&)> setup;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<FrameLoop> loop;
  bool hidden = false;
  bool storage_ok = true;
  // The data folder's writes already handed to the browser's storage, and the hand-overs.
  uint64_t writes_synced = 0;
  bool syncing = false;
  bool sync_again = false;
  long syncs_done = 0;
  long sync_failures = 0;
  long frame_errors = 0;
  FrameTimes frame_times;
};

Page& page() {
  static Page* p = new Page;
  return *p;
}

void report(const std::string& what) { std::fprintf(stderr, "tailrun: %s\n", what.c_str()); }

// Hands the data folder to the browser's storage; one hand-over at a time, another after it when
// something was written meanwhile.
void sync_out() {
  Page& p = page();
  if (p.syncing) {
    p.sync_again = true;
    return;
  }
  p.syncing = true;
  EM_ASM({
    FS.syncfs(false, function(err) { Module["_tailrun_storage_synced"](err ? 1 : 0); });
  });
}

// A hand-over when the frame (or a page event) finished a write.
void sync_if_written() {
  Page& p = page();
  if (!p.engine) return;
  const DataFileWriter::Result r = p.engine->data_writer().result();
  if (r.finished == p.writes_synced) return;
  p.writes_synced = r.finished;
  sync_out();
}

void run_frame() {
  Page& p = page();
  // A hidden page gets no animation frames from most browsers; where it still does, the game stays
  // paused all the same until the page is shown again.
  if (p.hidden) return;
  const double start = emscripten_get_now();
  if (!p.loop->run_one_frame()) {
    // The game quit: a page cannot close itself, so it says so and offers to start again.
    emscripten_cancel_main_loop();
    sync_if_written();
    EM_ASM({
      if (Module["onGameQuit"]) Module["onGameQuit"]();
    });
    return;
  }
  p.frame_times.add(emscripten_get_now() - start);
  sync_if_written();
}

void start_game() {
  Page& p = page();
  WindowOptions window;
  // The canvas's size comes from the page's style sheet (the whole screen); these are its first guess.
  window.width = EM_ASM_INT({ return window.innerWidth || 915; });
  window.height = EM_ASM_INT({ return window.innerHeight || 412; });
  p.engine = std::make_unique<Engine>();
  Engine& engine = *p.engine;
  p.platform = std::make_unique<WebPlatform>(make_sdl_platform(window));
  engine.set_headless(false);
  engine.set_data_dir(p.platform->default_data_dir());
  engine.set_background_writes(false);  // no threads here: a save is written inside the frame
  engine.set_preferred_locales(p.platform->preferred_locales());
  p.platform->start(engine);
  p.setup(engine);
  FrameLoopOptions options;
  // A player's game keeps running: the operation that met bad content stops, and says so.
  options.on_frame_error = [](const std::exception& e) {
    ++page().frame_errors;
    report(e.what());
  };
  p.loop = std::make_unique<FrameLoop>(engine, *p.platform, options);
  EM_ASM({
    document.addEventListener("visibilitychange", function() {
      Module["_tailrun_page_hidden"](document.visibilityState === "hidden" ? 1 : 0);
    });
    window.addEventListener("pagehide", function() { Module["_tailrun_page_hidden"](1); });
    window.addEventListener("pageshow", function() {
      if (document.visibilityState !== "hidden") Module["_tailrun_page_hidden"](0);
    });
  });
  emscripten_set_main_loop(run_frame, 0, 0);
}

}  // namespace

void run_in_browser(std::function<void(Engine&)> setup) {
  page().setup = std::move(setup);
  // The save and the cache of drawn art live in the browser's storage, read back before the game
  // starts, so that the game finds them where the desktop's finds its files.
  EM_ASM(
      {
        var dir = UTF8ToString($0);
        try {
          FS.mkdir(dir);
        } catch (e) {
        }
        FS.mount(IDBFS, {}, dir);
        FS.syncfs(true, function(err) { Module["_tailrun_storage_ready"](err ? 1 : 0); });
      },
      kWebDataDir);
}

}  // namespace engine

using engine::page;

extern "C" {

EMSCRIPTEN_KEEPALIVE void tailrun_storage_ready(int failed) {
  if (failed) {
    page().storage_ok = false;
    engine::report("the browser's storage cannot be read: this visit's progress will not be kept");
  }
  try {
    engine::start_game();
  } catch (const std::exception& e) {
    engine::report(e.what());
  }
}

EMSCRIPTEN_KEEPALIVE void tailrun_storage_synced(int failed) {
  engine::Page& p = page();
  p.syncing = false;
  ++p.syncs_done;
  if (failed) {
    ++p.sync_failures;
    if (p.storage_ok) engine::report("the save could not be kept in the browser's storage");
  }
  if (p.sync_again) {
    p.sync_again = false;
    engine::sync_out();
  }
}

// Another tab, the phone's home screen or leaving the page (1), or back (0): the game loses its focus
// and pauses, which saves, and the save goes to the storage now, while the page still runs.
EMSCRIPTEN_KEEPALIVE void tailrun_page_hidden(int hidden) {
  engine::Page& p = page();
  if (!p.engine || p.hidden == bool(hidden)) return;
  p.hidden = hidden;
  try {
    if (hidden) {
      p.engine->set_focus(false);
      p.engine->set_background(true);
    } else {
      p.engine->set_background(false);
      p.engine->set_focus(true);
    }
  } catch (const std::exception& e) {
    engine::report(e.what());
  }
  if (hidden) {
    // Whatever was written goes to the storage now, even a write an earlier hand-over missed.
    p.writes_synced = p.engine->data_writer().result().finished;
    engine::sync_out();
  } else {
    engine::sync_if_written();
  }
}

// One console line against the running game: {"ok": bool, "out": text, "err": text}. The page's test
// drives and reads the game through it.
EMSCRIPTEN_KEEPALIVE const char* tailrun_console(const char* line) {
  static std::string reply;
  engine::Json j = engine::Json::object();
  engine::Page& p = page();
  if (!p.engine) {
    j["ok"] = false;
    j["out"] = "";
    j["err"] = "the game has not started yet";
  } else {
    std::ostringstream out, err;
    engine::Console console(*p.engine, out, err);
    j["ok"] = console.run_line(line ? line : "");
    j["out"] = out.str();
    j["err"] = err.str();
    engine::sync_if_written();
  }
  reply = j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  return reply.c_str();
}

// The page's state: whether the game runs, the storage's hand-overs and the frames' work times.
EMSCRIPTEN_KEEPALIVE const char* tailrun_page_state() {
  static std::string reply;
  engine::Page& p = page();
  engine::Json j = engine::Json::object();
  j["started"] = p.engine != nullptr;
  j["hidden"] = p.hidden;
  j["storage_ok"] = p.storage_ok;
  j["syncs_done"] = p.syncs_done;
  j["sync_failures"] = p.sync_failures;
  j["syncing"] = p.syncing || p.sync_again;
  j["frame_errors"] = p.frame_errors;
  if (p.engine) {
    const engine::DataFileWriter::Result r = p.engine->data_writer().result();
    j["writes_finished"] = r.finished;
    j["writes_failed"] = r.failed;
    j["writes_synced"] = p.writes_synced;
    j["scene"] = p.engine->active_scene();
  }
  if (p.loop) j["frames_run"] = p.loop->frames();
  j["frame_work"] = p.frame_times.summary();
  reply = j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  return reply.c_str();
}

// Starts the frames' work times afresh (a test measures a level, not its loading).
EMSCRIPTEN_KEEPALIVE void tailrun_frame_times_clear() { page().frame_times.clear(); }

}  // extern "C"

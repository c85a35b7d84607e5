// Pictures of the game from the SDL backend: screenshots of the window, or, with no window, of a
// frame drawn by SDL's software renderer. SDL headers stay inside this folder.
#pragma once

#include <string>

namespace engine {

class Engine;
class Registry;

// Saves the current frame as a PNG file. With a window it is read back from the window's renderer
// at its size; without one the frame is drawn by a software renderer at width x height pixels, by
// default (0 x 0) the size of the headless window (Input::window_width/height, 1920 x 1080 unless set),
// so that window pixels and picture pixels are the same. Throws std::runtime_error naming what failed.
void save_screenshot(Engine& engine, const std::string& path, int width = 0, int height = 0);

// What the window's drawing has spent on making sprite textures since it started (all zero without
// a window): a frame that makes one waited for it.
struct TextureStats {
  long made = 0;        // textures made
  long rasterised = 0;  // of them, vector art rasterised anew rather than read from the cache
  double seconds = 0;   // real time spent making them
};
TextureStats window_texture_stats();

// Keeps rasterised vector art in `dir` instead of the data folder's "cache/sprites", with a window or
// without one ("" goes back to that). The build makes the art of the home screen's first frame so,
// through a headless screenshot, into the generated content's "Rasters": a first run then finds it
// there and shows its first frame without rasterising.
void set_raster_cache(const std::string& dir);

// Adds the console command "shot FILE [WIDTH HEIGHT]" (the size applies without a window).
void add_screenshot_command(Registry& registry);

}  // namespace engine

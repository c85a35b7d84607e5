// The game in a browser page: the SDL backend drawing into the page's canvas, the page's animation
// frames driving the frame loop, and the data folder kept in the browser's storage.
//
// The data folder is mounted on the browser's IndexedDB and read back from it before the game starts;
// every finished write (a save) is handed back to it at the end of the frame that made it. Going to the
// background (another tab, the phone's home screen, a reload) costs the game its focus and pauses it,
// which saves, and the save is handed to the storage at once: the page may not get another frame.
//
// The page reaches the running game through exported functions (see web/page.js): a console line
// (tailrun_console), the page's state as JSON (tailrun_page_state, with the frames' work times, which
// tailrun_frame_times_clear starts afresh) and the page being hidden or shown (tailrun_page_hidden).
#pragma once

#include <functional>

namespace engine {

class Engine;

// Where the page's packed content is mounted.
constexpr const char* kWebContentDir = "/content";
// The data folder in the browser's storage.
constexpr const char* kWebDataDir = "/data";

// Starts the game once the data folder is back from the browser's storage: `setup` gets the engine
// (with its window, data folder and locales in place) to add the game's types and load the first
// scene, then the page's frames run it. Returns at once; the engine lives as long as the page.
void run_in_browser(std::function<void(Engine&)> setup);

}  // namespace engine

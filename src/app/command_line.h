// The tailrun command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The level scenes --level can start in: the four levels, their upside-down twins and the boss level.
inline constexpr const char* kLevelNames[] = {"1",         "2",         "3",         "4",     "1Opposite",
                                               "2Opposite", "3Opposite", "4Opposite", "BossLV"};

// How well the bot plays, weakest first.
inline constexpr const char* kBotSkills[] = {"beginner", "casual", "good", "strong"};

struct CommandLine {
  bool headless = false;
  std::optional<double> seconds;    // game seconds to run, then exit
  std::optional<long> frames;       // frames to run, then exit
  std::optional<std::uint32_t> seed;
  std::string data_dir;             // empty: the platform's
  std::string content_dir;          // empty: found next to the program
  std::string script;               // console script; "-" is standard input
  std::string scene = "Start";      // the first scene
  std::string screenshot;           // PNG file of the last frame, written before exit
  bool autoplay = false;            // the bot plays by itself
  std::string bot_skill = "strong"; // how well: one of kBotSkills
  bool bot_touch = false;           // the bot taps the on-screen buttons instead of pressing keys
  std::string record;               // write a recording of the run to this file
  std::string replay;               // play this recording back instead of taking input
  bool digest = false;              // print the state digest every second of game time
  std::string frame_times;          // file that gets each frame's scene and real milliseconds
  bool first_frame_time = false;    // say the monotonic clock's reading at the first frame shown and the last
  std::string raster_cache;         // folder for rasterised art instead of the data folder's cache
  std::string level;                // start straight in this level ...
  int animal = 1;                   // ... with this lead animal
  bool start_run = false;           // --animal without --level: a run with it, as the go button starts one
  bool upside_down = false;         // ... in the upside-down mode
  std::string stats;                // write the statistics of the runs played to this file (JSON)
  bool one_run = false;             // quit when the first run ends and the game goes home
  std::string ads_placement;        // the local placement ad network's behaviour ("" leaves it ready)
  std::string ads_object;           // the local object ad network's behaviour
  bool help = false;
  std::vector<std::string> save_args;  // "save ..." subcommand arguments after "save"
  bool save_command = false;
  bool check_command = false;       // "check": the content check
  bool balance_command = false;     // "balance": bot runs in parallel and their report
  std::vector<std::string> balance_args;
};

// Parses the arguments (without the program name); throws std::invalid_argument on bad usage.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

// The tailrun command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The level scenes --level can start in: the four levels, their upside-down twins and the boss level.
inline constexpr const char* kLevelNames[] = {"1",         "2",         "3",         "4",     "1Opposite",
                                               "2Opposite", "3Opposite", "4Opposite", "BossLV"};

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
  bool autoplay = false;            // the demo plays by itself
  std::string level;                // start straight in this level ...
  int animal = 1;                   // ... with this lead animal
  std::string ads_placement;        // the local placement ad network's behaviour ("" leaves it ready)
  std::string ads_object;           // the local object ad network's behaviour
  bool help = false;
  std::vector<std::string> save_args;  // "save ..." subcommand arguments after "save"
  bool save_command = false;
  bool check_command = false;       // "check": the content check
};

// Parses the arguments (without the program name); throws std::invalid_argument on bad usage.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

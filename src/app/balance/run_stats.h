// The statistics of the runs a game plays, kept by the app for the balance report: for each run (from
// its first level to the game going home) the lead animal, the mode, how far it got and for how long,
// each death and the creature that dealt the killing blow, each boss fight's time from the boss's
// spawn to its death, the skills carried, the damage dealt by each skill, the diamonds earned and
// spent, and what the frames cost in processor time over the run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec.h"

namespace engine {
class Engine;
}

// What the balance worker was told to play, written beside its runs.
struct RunStatsSettings {
  std::string bot_skill;            // "" without the bot
  uint32_t seed = 0;
  double bucket_seconds = 10;       // the frame cost is kept in buckets of this much game time
  bool one_run = false;             // the game quits when its first run ends
};

struct RunDeath {
  double at = 0;         // game seconds into the run
  std::string by;        // the creature kind of the killing blow; "" when no creature dealt it
  bool by_boss = false;
};

struct BossFight {
  int level = 0;          // the run's level counter during the fight
  double seconds = 0;     // game time from the boss's spawn to its death, or to the end of the fight
  bool killed = false;
};

struct FrameBucket {
  long frames = 0;
  double cpu_seconds = 0;       // processor time the frames took, summed
  double max_cpu_seconds = 0;   // the dearest frame
  long enemy_frames = 0;        // live enemies summed over the frames
};

struct RunRecord {
  int animal = 0;
  bool upside_down = false;
  double started = 0;           // game time of the engine when the run began
  double seconds = 0;           // game time the run lasted
  std::string ended;            // "home" (it ended and the game went home) or "cut" (the worker stopped)
  int level = 1;                // the level counter at the end (1 + the bosses beaten)
  int player_level = 1;         // the lead animal's level at the end
  int kills = 0;
  int revives = 0;
  std::vector<RunDeath> deaths;
  std::vector<BossFight> bosses;
  std::vector<int> skills;                     // kinds carried at the end, the claw left out
  std::vector<int> picked;                     // ... of them, those the lead animal did not bring (awards)
  std::map<int, double> damage_dealt;          // health taken from creatures, by skill kind (-1: the shot)
  std::map<std::string, double> damage_taken;  // by the lead animal, by creature kind ("" other)
  double health_paid = 0;                      // health the lead animal lost to no creature (skills' prices)
  int diamonds_earned = 0, diamonds_spent = 0;
  std::vector<FrameBucket> frames;             // frames in which game time moved, by game time into the run,
                                               // RunStatsSettings::bucket_seconds each
};

engine::Json RunRecordJson(const RunRecord& run, double bucket_seconds);

class RunStats {
 public:
  RunStats(engine::Engine& engine, RunStatsSettings settings);
  ~RunStats();
  // After each frame: the processor time the frame took (the game's thread's own).
  void frame(double cpu_seconds);
  // Closes the run still open (as cut short) and returns every run with the settings.
  engine::Json finish();
  const std::vector<RunRecord>& runs() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

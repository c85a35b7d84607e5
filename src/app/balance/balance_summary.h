// The balance report's numbers: the runs of every worker put together, grouped by lead animal, bot
// skill and mode, with the deaths by creature kind, the boss fights, the skills' shares of the damage
// dealt, the diamonds earned and the frame cost over the run.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/resources.h"

// What one worker was told to play.
struct BalancePlan {
  int index = 0;
  uint32_t seed = 0;
  std::string bot_skill;
  int animal = 1;
  bool upside_down = false;
};

// What came back from it: its exit code, its statistics (null when it wrote none) and, on failure,
// the last line it wrote to its error stream.
struct BalanceWorker {
  BalancePlan plan;
  int exit_code = 0;
  engine::Json stats;
  std::string error;
};

// The summary of all workers; `animal_names` names the lead animals (the "Animals" table's names).
engine::Json BalanceSummary(const std::vector<BalanceWorker>& workers, const std::map<int, std::string>& animal_names,
                            double bucket_seconds);

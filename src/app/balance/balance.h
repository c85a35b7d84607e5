// tailrun balance: bot runs played in parallel worker processes, each a copy of this program playing
// one run headless with its own seed, data folder, lead animal, mode and bot skill, and the report of
// them all: a JSON summary, and charts drawn by tools/balance/balance_report.py.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

struct BalanceHost {
  std::string program;                                    // this executable, run again for each worker
  std::function<void(const std::string& content)> use_content;  // sets the content roots ("": the default)
  std::string tools_dir;                                  // the source tree's tools/ folder
};

// Runs `tailrun balance ARGS`; returns the exit code (0, 1 when a worker failed, 2 for bad usage).
int RunBalance(const std::vector<std::string>& args, const BalanceHost& host, std::ostream& out, std::ostream& err);

// The text of `tailrun balance --help`.
const char* BalanceUsage();

/*
 * Collects a run's figures as it goes: frame() counts the frame, adds its game time and notes a
 * level when the scene changes, and print() turns them into three lines.
 */
#include "app/run_summary.h"

#include <cstdio>
#include <ostream>

#include "app/command_line.h"

namespace {

bool is_level(const std::string& scene) {
  for (const char* name : kLevelNames)
    if (scene == name) return true;
  return false;
}

}  // namespace

void RunSummary::frame(const std::string& scene, double seconds) {
  if (scene != last_scene_) {
    last_scene_ = scene;
    // Noted on a change of name only: a level left and entered again is listed twice.
    if (is_level(scene)) levels_.push_back(scene);
  }
  ++frames_;
  game_seconds_ += seconds;
}

void RunSummary::print(std::ostream& out, double wall_seconds) const {
  std::string visited;
  for (const std::string& level : levels_) visited += (visited.empty() ? "" : ", ") + level;
  if (visited.empty()) visited = "none (the run stayed in \"" + last_scene_ + "\")";
  char line[200];
  // With no wall time the rate prints as 0 instead of dividing by zero.
  std::snprintf(line, sizeof line, "%.1f s of game time in %ld frames, %.0f frames per second", game_seconds_,
                frames_, wall_seconds > 0 ? double(frames_) / wall_seconds : 0.0);
  out << "tailrun: played " << line << "\n"
      << "tailrun: levels visited: " << visited << "\n"
      << "tailrun: ended: " << ended_ << "\n";
}

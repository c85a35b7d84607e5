// What a run without a window played, told when it ends: the levels it went through, the game time,
// the frame rate it reached and why it stopped.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class RunSummary {
 public:
  // After each frame: the scene in place and the game seconds the frame advanced.
  void frame(const std::string& scene, double seconds);
  // How the run ended ("the 30 s asked for were played", "the game quit" ...).
  void ended(std::string how) { ended_ = std::move(how); }
  // Prints the summary in a few lines; `wall_seconds` is the real time the frames took.
  void print(std::ostream& out, double wall_seconds) const;

  const std::vector<std::string>& levels() const { return levels_; }
  long frames() const { return frames_; }
  double game_seconds() const { return game_seconds_; }

 private:
  std::vector<std::string> levels_;  // each level scene as it was entered, repeats included
  std::string last_scene_;
  long frames_ = 0;
  double game_seconds_ = 0;
  std::string ended_ = "it stopped";
};

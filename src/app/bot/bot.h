// The bot: plays Tail Run the way a person does, through the keys or the on-screen buttons, never by
// touching the game's state. From the home screen it picks an animal (unlocking one when it has the
// diamonds), plays each level (runs, jumps gaps, steps and enemies, sprints, fires, fires its active
// skill when ready, pulls itself with the claw), finds the boss portal and presses the boss button,
// fights the boss, takes the award and goes on; when it dies it revives by video or pays while it
// can, else goes home and starts again.
//
// It lives outside the engine's objects and draws from a generator of its own, so a run it played
// replays exactly from its recorded input without it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

// How well it plays: how soon it reacts, how often it misjudges a jump, whether it sprints and fires
// its skill, and whether it turns to shoot what comes from behind.
enum class BotSkill { Beginner, Casual, Good, Strong };
BotSkill BotSkillFromName(const std::string& name);
const char* BotSkillName(BotSkill skill);

struct BotSettings {
  BotSkill skill = BotSkill::Strong;
  uint32_t seed = 1;   // its own choices: animals, the mode, its mistakes
  bool touch = false;  // taps and holds the level's on-screen buttons instead of pressing keys
  int mode = -1;       // the upside-down mode it picks: 0 off, 1 on, -1 either at random per run
};

class Bot {
 public:
  Bot(engine::Engine& engine, BotSettings settings);
  ~Bot();
  // Looks at the game and presses what it means to press for the next frame.
  void before_frame();
  // What it did: runs, levels, bosses, deaths, revives, unlocks.
  void print_summary(std::ostream& out) const;

  struct Tally {
    int runs = 0, levels = 0, bosses = 0, deaths = 0, revives = 0, unlocks = 0, taps = 0;
    int wins = 0;           // bosses beaten (awards taken)
    int video_revives = 0;  // revives by video, of all revives
    int paid_revives = 0;   // revives paid in diamonds
    int claws = 0;          // pulls of the claw
    int highest_level = 0;  // the highest level number a run reached
  };
  const Tally& tally() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Straight into a level, for playing and testing one level without the screens before it.
#pragma once

#include <string>

namespace engine {
class Engine;
}

// Starts straight in a level with a lead animal, once the home scene's managers are up (for playing
// and testing a level without the screens before it).
void StartInLevel(engine::Engine& engine, const std::string& level, int animal);

// Starts a run with a lead animal, once the home scene's managers are up, the way the selection
// screen's go button does: into a level drawn at random, in the mode asked for.
void StartRun(engine::Engine& engine, int animal, bool upside_down);

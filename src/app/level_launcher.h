// Straight into a level, for playing and testing one level without the screens before it.
#pragma once

#include <string>

namespace engine {
class Engine;
}

// Starts straight in a level with a lead animal, once the home scene's managers are up (for playing
// and testing a level without the screens before it).
void StartInLevel(engine::Engine& engine, const std::string& level, int animal);

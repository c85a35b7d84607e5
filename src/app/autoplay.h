// The autoplay demo: picks an animal and plays through levels by itself, for a screen with no player.
#pragma once

#include <string>

namespace engine {
class Engine;
}

// Adds the demo driver to the running game; it lives across scene changes.
void StartAutoplay(engine::Engine& engine);

// Starts straight in a level with a lead animal, once the home scene's managers are up (for playing
// and testing a level without the screens before it).
void StartInLevel(engine::Engine& engine, const std::string& level, int animal);

// The autoplay demo: picks an animal and plays through levels by itself, for a screen with no player.
#pragma once

namespace engine {
class Engine;
}

// Adds the demo driver to the running game; it lives across scene changes.
void StartAutoplay(engine::Engine& engine);

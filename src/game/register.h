// Everything the game adds to the engine: its component types and its physics layers.
#pragma once

namespace engine {
class Engine;
}

// Registers every component type of the game and names its layers; call once per engine.
void RegisterGame(engine::Engine& engine);

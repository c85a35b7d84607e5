// Shared inside engine/input only.
#pragma once

namespace engine {

class Registry;

// Adds the console's touch, tap, key and input commands.
void register_input_console(Registry& registry);

}  // namespace engine

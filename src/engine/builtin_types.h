// Registers the engine's own component types (particle effects, cameras, widgets ...).
#pragma once

namespace engine {
class Registry;
void register_builtin_types(Registry& registry);
}  // namespace engine

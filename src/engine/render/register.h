// Registers the rendering components by name: Camera, SpriteRenderer.
#pragma once

namespace engine {

class Registry;

void register_render_types(Registry& registry);

}  // namespace engine

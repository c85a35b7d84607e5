#include "engine/render/register.h"

#include "engine/registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void register_render_types(Registry& registry) {
  registry.add<Camera>("Camera")
      .field("size", &Camera::size, 0.001, 100000)
      .field("depth", &Camera::depth)
      .field("clear", &Camera::clear)
      .field("clear_color", &Camera::clear_color)
      .field("culling_mask", &Camera::culling_mask)
      .field("main", &Camera::main)
      .field("near_clip", &Camera::near_clip)
      .field("far_clip", &Camera::far_clip)
      .field("material", &Camera::material)
      .property("is_main", [](const Camera& c) { return c.is_main(); })
      .op("set_material", &Camera::set_material);

  registry.add<SpriteRenderer>("SpriteRenderer")
      .field("sprite", &SpriteRenderer::sprite)
      .field("size", &SpriteRenderer::size, -100000, 100000)
      .field("pivot", &SpriteRenderer::pivot)
      .field("color", &SpriteRenderer::color)
      .field("sort_key", &SpriteRenderer::sort_key)
      .field("visible", &SpriteRenderer::visible)
      .field("flip_x", &SpriteRenderer::flip_x)
      .field("flip_y", &SpriteRenderer::flip_y)
      .field("plane", &SpriteRenderer::plane)
      .field("tile_size", &SpriteRenderer::tile_size, 0, 100000)
      .op("set_sprite", &SpriteRenderer::set_sprite);
}

}  // namespace engine

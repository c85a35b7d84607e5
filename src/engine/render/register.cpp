/*
 * Makes cameras and sprite renderers available by name to content and the console, and adds the
 * "camera" console command. Run it once per registry: a second run throws on the duplicate type
 * name.
 */
#include "engine/render/register.h"

#include <stdexcept>

#include "engine/console.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Reports the main camera's transform, object name and size as JSON. Blank arguments pass;
// anything else, or having no main camera, throws.
std::string camera_command(Engine& engine, const std::string& args) {
  if (args.find_first_not_of(" \t") != std::string::npos) throw std::invalid_argument("camera takes nothing");
  Camera* camera = Camera::main_camera(engine);
  if (!camera) throw std::runtime_error("no main camera");
  Json out = world_transform_json(camera->game_object().transform());
  out["object"] = camera->game_object().name();
  out["size"] = camera->size;
  return format_json(out);
}

}  // namespace

void register_render_types(Registry& registry) {
  // The bounds are checked when a value is set from JSON, not when C++ code assigns the member, so
  // CameraView::of keeps its own lower limit on size. For target_size they hold for width and
  // height separately.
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
      .field("target_texture", &Camera::target_texture)
      .field("target_size", &Camera::target_size, 1, 4096)
      .property("is_main", [](const Camera& c) { return c.is_main(); })
      .op("set_material", &Camera::set_material);

  // A tile_size of 0 is allowed and means no repeats along that axis.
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

  registry.add_command("camera", camera_command);
}

}  // namespace engine

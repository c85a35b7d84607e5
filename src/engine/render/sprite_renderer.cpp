/*
 * Works out how large a sprite's card is and where its corners lie in world space.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/sprite_info.h"

namespace engine {

Vec2 SpriteRenderer::card_size() const {
  // A size with either side at zero or below is ignored whole, not side by side.
  if (size.x > 0 && size.y > 0) return size;
  if (const SpriteInfo* info = sprite_info(sprite); info && info->size.x > 0 && info->size.y > 0)
    return info->size * (1.0f / info->pixels_per_unit);
  return {1, 1};
}

std::array<Vec3, 4> SpriteRenderer::world_corners() const {
  Vec2 size = card_size();
  // Pivot 0.5 and width 2 give edges at -1 and 1; pivot 0 gives 0 and 2.
  float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
  float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
  auto local = [&](float across, float up) {
    return plane == CardPlane::ZY ? Vec3{0, up, across} : Vec3{across, up, 0};
  };
  const Transform& t = transform();
  return {t.transform_point(local(left, bottom)), t.transform_point(local(right, bottom)),
          t.transform_point(local(right, top)), t.transform_point(local(left, top))};
}

}  // namespace engine

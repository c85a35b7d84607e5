// What the art's manifest ("Image/manifest", written with the sprites) tells about a sprite: its
// size in art pixels, its pivot, its nine-slice borders. Sprites it does not list have no entry.
#pragma once

#include <array>
#include <string>

#include "engine/math.h"

namespace engine {

struct SpriteInfo {
  Vec2 size;                      // art pixels
  Vec2 pivot{0.5f, 0.5f};         // fractions of the size from the bottom-left
  std::array<float, 4> border{};  // nine-slice borders in art pixels: left, bottom, right, top
  bool sliced = false;            // the manifest gives borders
  float pixels_per_unit = 100;    // art pixels per world unit
  // Soft art (skies, far hills, a cover's backdrop) is rasterised at this fraction of the size it
  // is drawn at and scaled up when drawn: its gradients and blurred shapes look the same, and a
  // screen-wide picture takes a quarter of the memory at a half.
  float raster_scale = 1;
  // Art drawn larger than this many pixels across (an effect that grows across the screen as it
  // fades) is drawn scaled up from a raster of this size; 0 for no limit.
  float raster_max = 0;
};

// The manifest's resource path.
inline constexpr const char* kSpriteManifest = "Image/manifest";

// The manifest's entry for a sprite path, or nullptr. Read once per loaded manifest.
const SpriteInfo* sprite_info(const std::string& path);

// How large, in pixels along its longest edge, an image's art is rasterised when it fills a
// rectangle `rect_pixels` long. A nine-sliced image (`own_border`: borders of its own, else its
// art's manifest's; a radial fill is never sliced) keeps its corners at the art's size, scaled by
// `pixels_per_art_pixel`, and stretches its middle: its art at that scale is all it needs, however
// large the rectangle (a screen-sized panel would otherwise be rasterised screen-sized).
float image_raster_pixels(const std::string& sprite, bool sliced, bool own_border, bool radial, float rect_pixels,
                          float pixels_per_art_pixel);

}  // namespace engine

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
};

// The manifest's entry for a sprite path, or nullptr. Read once per loaded manifest.
const SpriteInfo* sprite_info(const std::string& path);

}  // namespace engine

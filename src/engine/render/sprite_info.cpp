/*
 * Reads the sprite manifest into a table keyed by sprite path, answers lookups from it, and uses
 * an entry's size and borders to limit how large a nine-sliced image is rasterised. The table is
 * kept in the engine's own state and rebuilt inside a lookup, whenever the manifest's pointer or
 * its number of sprites differs from the last read. Missing or malformed fields keep their
 * defaults, so one odd value does not cost a sprite its entry.
 */
#include "engine/render/sprite_info.h"

#include <algorithm>
#include <map>

#include "engine/engine.h"
#include "engine/resources.h"

namespace engine {
namespace {

Vec2 pair_of(const Json& j, Vec2 fallback) {
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
    return {j[0].get<float>(), j[1].get<float>()};
  return fallback;
}

// The sprites of the manifest last read, kept with the engine whose resources hold that manifest.
struct SpriteTable {
  const Json* read = nullptr;
  size_t read_size = 0;
  std::map<std::string, SpriteInfo> sprites;
};

}  // namespace

const SpriteInfo* sprite_info(const std::string& path) {
  SpriteTable& table = Engine::area_state<SpriteTable>();
  const Json*& read = table.read;
  size_t& read_size = table.read_size;
  std::map<std::string, SpriteInfo>& sprites = table.sprites;
  const Json* manifest = Resources::json(kSpriteManifest);
  size_t size = manifest && manifest->contains("sprites") ? (*manifest)["sprites"].size() : 0;
  if (manifest != read || size != read_size) {
    // A new manifest (or none, after the content changed): read it again.
    read = manifest;
    read_size = size;
    sprites.clear();
    if (manifest && manifest->is_object() && manifest->contains("sprites") &&
        (*manifest)["sprites"].is_object()) {
      float ppu = 100;
      if (auto it = manifest->find("pixels_per_unit");
          it != manifest->end() && it->is_number() && it->get<float>() > 0)
        ppu = it->get<float>();
      for (auto& [name, entry] : (*manifest)["sprites"].items()) {
        if (!entry.is_object()) continue;
        SpriteInfo info;
        info.pixels_per_unit = ppu;
        // A malformed size stays [0, 0], which image_raster_pixels takes as no size to limit by.
        if (auto s = entry.find("size"); s != entry.end()) info.size = pair_of(*s, {});
        if (auto p = entry.find("pivot"); p != entry.end()) info.pivot = pair_of(*p, info.pivot);
        if (auto b = entry.find("slice"); b != entry.end() && b->is_array() && b->size() == 4) {
          for (size_t i = 0; i < 4; ++i) info.border[i] = (*b)[i].is_number() ? (*b)[i].get<float>() : 0;
          info.sliced = true;
        }
        if (auto r = entry.find("raster_scale"); r != entry.end() && r->is_number()) {
          float k = r->get<float>();
          if (k > 0 && k <= 1) info.raster_scale = k;
        }
        if (auto r = entry.find("raster_max"); r != entry.end() && r->is_number() && r->get<float>() >= 16)
          info.raster_max = r->get<float>();
        sprites[name] = info;
      }
    }
  }
  auto it = sprites.find(path);
  // Points into the table, so it holds only until a later lookup rebuilds it.
  return it == sprites.end() ? nullptr : &it->second;
}

float image_raster_pixels(const std::string& sprite, bool sliced, bool own_border, bool radial, float rect_pixels,
                          float pixels_per_art_pixel) {
  // Written as !(x > 0) so that NaN also falls back to the rectangle's length.
  if (!sliced || radial || !(pixels_per_art_pixel > 0)) return rect_pixels;
  const SpriteInfo* info = sprite_info(sprite);
  if (!info || !(own_border || info->sliced) || !(info->size.x > 0 && info->size.y > 0)) return rect_pixels;
  // Art of 100 by 60 at 0.5 pixels per art pixel needs 50, even when the rectangle is 800 long; a
  // rectangle of 30 still gets 30.
  return std::min(rect_pixels, std::max(info->size.x, info->size.y) * pixels_per_art_pixel);
}

}  // namespace engine

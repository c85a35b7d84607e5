// Sprite textures: loading SVG and PNG art through SDL_image and keeping it by path.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/resources.h"
#include "engine/sdl/sdl_draw_internal.h"

namespace engine {
namespace {

// The smallest power of two at least as large as the drawn size, within what textures allow.
int raster_size(float pixels) {
  int want = int(std::ceil(std::max(pixels, 1.0f)));
  int s = 16;
  while (s < want && s < 2048) s *= 2;
  return s;
}

// Gives every fully transparent texel next to a visible one the average colour of its visible
// neighbours; smooth scaling then blends edges towards the art's colour instead of towards black.
void bleed_colour(SDL_Surface* s) {
  if (SDL_LockSurface(s) != 0) return;
  const int w = s->w, h = s->h;
  auto* px = static_cast<Uint32*>(s->pixels);
  const int stride = s->pitch / 4;
  std::vector<Uint32> out(px, px + size_t(stride) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint32 p = px[y * stride + x];
      if (p >> 24) continue;
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          Uint32 q = px[ny * stride + nx];
          if (!(q >> 24)) continue;
          r += (q >> 16) & 0xff;
          g += (q >> 8) & 0xff;
          b += q & 0xff;
          ++n;
        }
      if (n) out[size_t(y) * stride + x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
  std::copy(out.begin(), out.end(), px);
  SDL_UnlockSurface(s);
}

}  // namespace

SDL_Texture* TextureCache::get(const std::string& path, float pixels) {
  if (path.empty() || failed_.count(path)) return nullptr;
  auto kind = vector_art_.find(path);
  if (kind == vector_art_.end()) {
    auto file = Resources::locate(path, {".svg", ".png"});
    if (!file) {
      failed_[path] = true;
      std::fprintf(stderr, "tailrun: no sprite \"%s\" (.svg or .png)\n", path.c_str());
      return nullptr;
    }
    bool svg = file->size() >= 4 && file->compare(file->size() - 4, 4, ".svg") == 0;
    kind = vector_art_.emplace(path, svg).first;
  }
  int bucket = kind->second ? raster_size(pixels) : 0;
  auto key = std::make_pair(path, bucket);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  SDL_Texture* t = load(path, bucket, kind->second);
  if (!t) {
    failed_[path] = true;
    return nullptr;
  }
  textures_[key] = t;
  return t;
}

SDL_Texture* TextureCache::load(const std::string& path, int bucket, bool svg) {
  const std::string* bytes = Resources::bytes(path, {svg ? ".svg" : ".png"});
  if (!bytes) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
  SDL_Surface* raw = svg ? IMG_LoadSizedSVG_RW(rw, bucket, bucket) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!raw) {
    std::fprintf(stderr, "tailrun: cannot read the sprite \"%s\": %s\n", path.c_str(), IMG_GetError());
    return nullptr;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return nullptr;
  bleed_colour(s);
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!t) {
    std::fprintf(stderr, "tailrun: cannot make a texture of \"%s\": %s\n", path.c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

void TextureCache::clear() {
  for (auto& [key, t] : textures_) SDL_DestroyTexture(t);
  textures_.clear();
}

}  // namespace engine

// Sprite textures: loading SVG and PNG art (from kept rasters, or decoded by the image library)
// and keeping it by path.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "engine/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_info.h"
#include "engine/resource_read.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_draw_internal.h"
#include "engine/sdl/sdl_image.h"

namespace engine {
namespace {

// Gives every fully transparent texel next to a visible one the average colour of its visible
// neighbours; smooth scaling then blends edges towards the art's colour instead of towards black.
// In place: a texel given a colour stays transparent, so it never counts as a visible neighbour.
void bleed_colour(SDL_Surface* s) {
  if (SDL_LockSurface(s) != 0) return;
  const int w = s->w, h = s->h;
  auto* px = static_cast<Uint32*>(s->pixels);
  const int stride = s->pitch / 4;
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
      if (n) px[size_t(y) * stride + x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
  SDL_UnlockSurface(s);
}

// Rasterised vector art kept on disk between runs, in the data folder's "cache/sprites": one file
// per sprite and size, holding the pixels ready for the screen (colour bled) behind a header that
// names the source's hash. A file that does not match or does not read whole is made again.
constexpr char kMagic[8] = {'T', 'R', 'P', 'X', '0', '0', '0', '2'};

uint64_t fnv1a(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// The check of a raster's pixels: the same mixing as fnv1a, eight bytes at a time in four
// independent lanes, so that checking a large raster read back costs little next to reading it.
uint64_t pixel_hash(const void* data, size_t n) {
  auto* p = static_cast<const unsigned char*>(data);
  uint64_t lane[4] = {1469598103934665603ull, 1099511628211ull, 0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full};
  size_t i = 0;
  for (; i + 32 <= n; i += 32)
    for (int k = 0; k < 4; ++k) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * k, 8);
      lane[k] = (lane[k] ^ w) * 1099511628211ull;
    }
  uint64_t h = fnv1a(p + i, n - i, n);
  for (uint64_t l : lane) h = (h ^ l) * 1099511628211ull;
  return h;
}

struct RasterHeader {
  char magic[8];
  uint64_t source;  // hash of the SVG's bytes
  uint32_t size;    // the size it was rasterised at
  uint32_t width, height;
  uint64_t pixels;  // hash of the pixels that follow
};

std::string& raster_cache_asked() {
  static std::string dir;
  return dir;
}

std::string raster_dir() {
  if (!raster_cache_asked().empty()) return raster_cache_asked();
#ifdef __EMSCRIPTEN__
  // A browser page's data folder lives in memory and in the browser's storage, copied there whole:
  // tens of megabytes of raw pixels would cost more than drawing the art again.
  return {};
#endif
  if (!Engine::has_current() || Engine::current().headless()) return {};
  return Engine::current().data_dir() + "/cache/sprites";
}

// The name of a sprite's raster file at a size, without the ".px" it is stored with.
std::string raster_name(const std::string& path, int size) {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%d", static_cast<unsigned long long>(fnv1a(path.data(), path.size())),
                size);
  return name;
}

std::string raster_file(const std::string& dir, const std::string& path, int size) {
  return dir + "/" + raster_name(path, size) + ".px";
}

// The raster made at build time that the content ships, when it has one of the sprite at the size.
std::string shipped_raster_file(const std::string& path, int size) {
  return resource_disk_file("Rasters/" + raster_name(path, size), {".px"}).value_or(std::string());
}

// A raster file mapped into memory, its pixels handed to the texture straight from the file's pages:
// reading them into a surface of their own meant zeroing megabytes of fresh memory, copying the
// file over it and freeing it again, most of what a large backdrop cost before its first frame.
// The files are replaced by renaming, never rewritten in place, so a mapped file keeps its bytes.
class MappedRaster {
 public:
  MappedRaster(void* base, size_t length, SDL_Surface* surface) : base_(base), length_(length), surface_(surface) {}
  MappedRaster(const MappedRaster&) = delete;
  MappedRaster& operator=(const MappedRaster&) = delete;
  ~MappedRaster() {
    if (surface_) SDL_FreeSurface(surface_);
    munmap(base_, length_);
  }
  // The pixels as a surface, valid while this lives; the caller frees it.
  SDL_Surface* take_surface() { return std::exchange(surface_, nullptr); }

 private:
  void* base_;
  size_t length_;
  SDL_Surface* surface_;
};

// The pages are mapped in one go: the check reads every one of them at once anyway.
#ifdef MAP_POPULATE
constexpr int kPopulate = MAP_POPULATE;
#else
constexpr int kPopulate = 0;
#endif

// Whether a side of a raster made for `wanted` pixels is that one's: the rasteriser keeps the art's
// proportions and may fit a side a few pixels short, while a raster made at another scale is off by
// a third or more.
bool near_size(int side, int wanted) { return std::abs(side - wanted) <= wanted / 16 + 2; }

// The raster in a file when it is whole and made from the art `source` at `size`, about `width` by
// `height` pixels: a file of another size (made before the manifest changed how large the art is
// rasterised) is not used.
std::unique_ptr<MappedRaster> read_raster(const std::string& file, uint64_t source, int size, int width, int height) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st{};
  void* base = MAP_FAILED;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) > sizeof(RasterHeader))
    base = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | kPopulate, fd, 0);
  ::close(fd);
  if (base == MAP_FAILED) return nullptr;
  const size_t length = size_t(st.st_size);
  RasterHeader h{};
  std::memcpy(&h, base, sizeof h);
  // Rows of 32-bit pixels are packed (the pitch is the width's bytes) and fill the file to its end.
  const size_t bytes = size_t(h.width) * 4 * size_t(h.height);
  const char* pixels = static_cast<const char*>(base) + sizeof h;
  SDL_Surface* s = nullptr;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.source == source && h.size == uint32_t(size) &&
      h.width > 0 && h.height > 0 && h.width <= 4096 && h.height <= 4096 &&
      near_size(int(h.width), width) && near_size(int(h.height), height) && length == sizeof h + bytes &&
      pixel_hash(pixels, bytes) == h.pixels)
    // SDL only reads a surface's pixels to make a texture of them, so the read-only pages serve.
    s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<char*>(pixels), int(h.width), int(h.height), 32,
                                           int(h.width) * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    munmap(base, length);
    return nullptr;
  }
  return std::make_unique<MappedRaster>(base, length, s);
}

void make_dirs(const std::string& dir) {
  for (size_t i = 1; i <= dir.size(); ++i)
    if (i == dir.size() || dir[i] == '/') ::mkdir(dir.substr(0, i).c_str(), 0700);
}

bool write_raster(const std::string& dir, const std::string& file, uint64_t source, int size, SDL_Surface* s) {
  make_dirs(dir);
  RasterHeader h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.source = source;
  h.size = uint32_t(size);
  h.width = uint32_t(s->w);
  h.height = uint32_t(s->h);
  if (size_t(s->pitch) != size_t(s->w) * 4) return false;
  h.pixels = pixel_hash(s->pixels, size_t(s->w) * 4 * size_t(s->h));
  // Written aside and renamed into place, so a run that stops halfway leaves no half file.
  std::string temp = file + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(static_cast<const char*>(s->pixels), std::streamsize(size_t(s->w) * 4 * size_t(s->h)));
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), file.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}

}  // namespace

void set_raster_cache(const std::string& dir) { raster_cache_asked() = dir; }

const TextureCache::Art* TextureCache::art(const std::string& path) {
  if (path.empty() || failed_.count(path)) return nullptr;
  auto kind = vector_art_.find(path);
  if (kind == vector_art_.end()) {
    auto file = Resources::locate(path, {".svg", ".png"});
    if (!file) {
      failed_[path] = true;
      std::fprintf(stderr, "tailrun: no sprite \"%s\" (.svg or .png)\n", path.c_str());
      return nullptr;
    }
    Art art;
    art.svg = file->size() >= 4 && file->compare(file->size() - 4, 4, ".svg") == 0;
    if (const SpriteInfo* info = sprite_info(path)) art.raster_max = info->raster_max;
    kind = vector_art_.emplace(path, art).first;
  }
  return &kind->second;
}

SDL_Texture* TextureCache::get(const std::string& path, float pixels) { return make(path, pixels, false); }

void TextureCache::stage(const std::string& path, float pixels) { make(path, pixels, true); }

SDL_Texture* TextureCache::make(const std::string& path, float pixels, bool raster_only) {
  const Art* kind = art(path);
  if (!kind) return nullptr;
  int bucket = kind->bucket(pixels);
  if (SDL_Texture* near = find_near(path, bucket)) return near;
  // Only vector art has a raster kept on disk to come back to (and not in the browser); a PNG is
  // decoded as it is, so it is made now.
  raster_only = raster_only && kind->svg && !raster_dir().empty();
  bool left_on_disk = false;
  Uint64 started = SDL_GetPerformanceCounter();
  SDL_Texture* t = load(path, bucket, kind->svg, raster_only ? &left_on_disk : nullptr);
  stats_.seconds += double(SDL_GetPerformanceCounter() - started) / double(SDL_GetPerformanceFrequency());
  if (left_on_disk) return nullptr;
  if (!t) {
    failed_[path] = true;
    return nullptr;
  }
  textures_[{path, bucket}] = t;
  ++stats_.made;
  return t;
}

SDL_Texture* TextureCache::find_near(const std::string& path, int bucket) const {
  // A raster up to twice the size asked for is drawn scaled down rather than a smaller one made: a
  // ring that grows across the screen would otherwise keep a copy at every size it passes through,
  // and smooth scaling down by less than half loses nothing that shows.
  auto it = textures_.lower_bound({path, bucket});
  if (it == textures_.end() || it->first.first != path) return nullptr;
  if (it->first.second == bucket || (bucket > 0 && it->first.second <= 2 * bucket)) return it->second;
  return nullptr;
}

void TextureCache::prepare(std::vector<PrepareRequest> wanted) {
  // The largest first, so that the smaller sizes of a sprite find it and are not made as well.
  std::stable_sort(wanted.begin(), wanted.end(),
                   [](const PrepareRequest& a, const PrepareRequest& b) { return a.pixels > b.pixels; });
  for (const PrepareRequest& r : wanted) {
    if (r.on_first_draw)
      stage(r.sprite, r.pixels);
    else
      get(r.sprite, r.pixels);
  }
}

SDL_Texture* TextureCache::load(const std::string& path, int bucket, bool svg, bool* left_on_disk) {
  // The art's bytes are read for each texture made and not kept: a level's art would otherwise
  // stay in memory twice, as its source and as its textures.
  std::optional<std::string> bytes = read_resource_once(path, {svg ? ".svg" : ".png"});
  if (!bytes) return nullptr;
  std::string dir = svg ? raster_dir() : std::string();
  uint64_t source = svg ? fnv1a(bytes->data(), bytes->size()) : 0;
  // The longer side gets the size; the other keeps the art's proportions (a wide backdrop needs a
  // quarter of the pixels of the square it used to fill). Soft art gets a fraction of both.
  int w = bucket, h = bucket;
  if (const SpriteInfo* info = sprite_info(path); info && info->size.x > 0 && info->size.y > 0) {
    if (info->size.x >= info->size.y)
      h = std::max(1, int(std::lround(bucket * info->size.y / info->size.x)));
    else
      w = std::max(1, int(std::lround(bucket * info->size.x / info->size.y)));
    w = std::max(1, int(std::lround(w * info->raster_scale)));
    h = std::max(1, int(std::lround(h * info->raster_scale)));
  }
  std::string file = dir.empty() ? std::string() : raster_file(dir, path, bucket);
  // The data folder's raster first, then (looked for only then) the one shipped with the game.
  auto raster = file.empty() ? nullptr : read_raster(file, source, bucket, w, h);
  if (!raster && svg) {
    std::string shipped = shipped_raster_file(path, bucket);
    if (!shipped.empty()) raster = read_raster(shipped, source, bucket, w, h);
  }
  if (raster) {
    if (!left_on_disk) return make_texture(path, raster->take_surface());
    *left_on_disk = true;
    return nullptr;
  }
  if (svg) ++stats_.rasterised;
  const ImageApi* image = image_library();
  SDL_Surface* raw = nullptr;
  if (image) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    raw = svg ? image->LoadSizedSVG_RW(rw, w, h) : image->Load_RW(rw, 0);
    SDL_RWclose(rw);
  }
  if (!raw) {
    std::fprintf(stderr, "tailrun: cannot read the sprite \"%s\": %s\n", path.c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return nullptr;
  bleed_colour(s);
  bool kept = !file.empty() && write_raster(dir, file, source, bucket, s);
  if (left_on_disk && kept) {
    SDL_FreeSurface(s);
    *left_on_disk = true;
    return nullptr;
  }
  return make_texture(path, s);
}

SDL_Texture* TextureCache::make_texture(const std::string& path, SDL_Surface* s) {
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

void TextureCache::keep_only(const std::vector<PrepareRequest>& wanted) {
  std::set<std::pair<std::string, int>> keep;
  for (const PrepareRequest& r : wanted)
    if (auto kind = vector_art_.find(r.sprite); !r.on_first_draw && kind != vector_art_.end()) {
      int bucket = kind->second.bucket(r.pixels);
      // What drawing at that size would find: the size itself, or the next one up within twice it.
      auto it = textures_.lower_bound({r.sprite, bucket});
      bool near = it != textures_.end() && it->first.first == r.sprite &&
                  (it->first.second == bucket || (bucket > 0 && it->first.second <= 2 * bucket));
      keep.insert(near ? it->first : std::make_pair(r.sprite, bucket));
    }
  bool dropped = false;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (keep.count(it->first)) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second);
    it = textures_.erase(it);
    dropped = true;
  }
  if (dropped) sample_another_texture();
}

void TextureCache::sample_another_texture() {
  if (!blank_) {
    blank_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 clear_texel = 0;
    if (!blank_ || SDL_UpdateTexture(blank_, nullptr, &clear_texel, sizeof clear_texel) != 0) return;
    SDL_SetTextureBlendMode(blank_, SDL_BLENDMODE_BLEND);
  }
  // Inside the output: SDL skips drawing what falls wholly outside it.
  const SDL_Rect texel{0, 0, 1, 1};
  SDL_RenderCopy(renderer_, blank_, nullptr, &texel);
  SDL_RenderFlush(renderer_);
}

void TextureCache::clear() {
  for (auto& [key, t] : textures_) SDL_DestroyTexture(t);
  textures_.clear();
  if (blank_) SDL_DestroyTexture(blank_);
  blank_ = nullptr;
}

}  // namespace engine

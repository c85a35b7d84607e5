// Inside the SDL backend: drawing a frame on an SDL_Renderer (the window's, or a software one for
// screenshots), with the caches of sprite textures and rendered texts it needs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/color.h"
#include "engine/sdl/sdl_internal.h"
#include "engine/sdl/sdl_render.h"
#include "engine/ui/canvas.h"

namespace engine {

class Engine;
class Text;
struct CameraPass;
struct SpriteDraw;
struct CanvasLayout;

// Sprite textures by resource path. SVG art is rasterised at a power of two that covers the size it
// is drawn at (so it stays sharp without being rasterised anew every frame), PNG art is loaded as it
// is. Colour is bled into fully transparent texels so that smooth scaling leaves no dark fringes.
// In a window, rasterised art is kept in the data folder's cache for the next run.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache() { clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for `path` drawn about `pixels` across; nullptr when the art is missing or broken
  // (reported once on the standard error).
  SDL_Texture* get(const std::string& path, float pixels);
  // Frees every texture (the device was lost; they come back on first use).
  void clear();
  // Frees every texture but those `wanted` names (a new scene's art): what the last scene showed
  // goes before the next one's is made, and comes back on first use if it is shown again.
  void keep_only(const std::vector<PrepareRequest>& wanted);
  // Makes the textures `wanted` names ready, sharing one raster among sizes close to each other.
  // Those that wait for their first draw only get their raster kept on disk (rasterised now if it
  // is not there yet), so that their first draw reads it back instead of rasterising; where no
  // raster can be kept (a PNG, the browser) their texture is made now as well.
  void prepare(std::vector<PrepareRequest> wanted);
  size_t size() const { return textures_.size(); }
  // What making textures has cost so far: how many, how many of them were rasterised (not read
  // from the data folder's cache), and the seconds it took.
  const TextureStats& stats() const { return stats_; }

 private:
  struct Art;
  // What is known of `path`'s art, looked up once; nullptr when it is missing.
  const Art* art(const std::string& path);
  // Has `path`'s raster about `pixels` across kept on disk, and its texture made only if it cannot be.
  void stage(const std::string& path, float pixels);
  // get(), or with `raster_only` stage().
  SDL_Texture* make(const std::string& path, float pixels, bool raster_only);
  // The texture of `path` rasterised at `bucket`. Given `left_on_disk`, a raster that is kept on
  // disk (read back, or rasterised and written) is left there, no texture is made and it is set.
  SDL_Texture* load(const std::string& path, int bucket, bool svg, bool* left_on_disk = nullptr);
  // The texture already made that drawing `path` at the raster size `bucket` can use, if any.
  SDL_Texture* find_near(const std::string& path, int bucket) const;
  // Makes the texture of a surface ready for the screen, and frees the surface.
  SDL_Texture* make_texture(const std::string& path, SDL_Surface* s);
  // Draws one clear texel from a texture of its own: the software GL driver keeps the storage of the
  // last texture it drew from until it draws from another, so a destroyed backdrop stayed in memory
  // through the next scene in about half the runs.
  void sample_another_texture();
  SDL_Renderer* renderer_;
  SDL_Texture* blank_ = nullptr;  // the one clear texel that sample_another_texture draws
  std::map<std::pair<std::string, int>, SDL_Texture*> textures_;  // (path, rasterised size or 0)
  struct Art {
    bool svg = false;
    float raster_max = 0;  // the largest raster its manifest allows, 0 for no limit
    // The raster size drawing it about `pixels` across uses (0 for a PNG, loaded as it is).
    int bucket(float pixels) const {
      if (!svg) return 0;
      return raster_bucket(raster_max > 0 && pixels > raster_max ? raster_max : pixels);
    }
  };
  std::map<std::string, Art> vector_art_;                         // by path
  std::map<std::string, bool> failed_;
  TextureStats stats_;
};

// Texts rendered once into textures, white, and tinted when drawn; dropped after going unused.
class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Draws `text` in `box` (pixels, top-left origin) at `pixels_per_unit` pixels per canvas unit.
  void draw(const Text& text, const Rect& box, float pixels_per_unit, Color color);
  // Frees what went unused for a while; called once a frame.
  void end_frame();
  // Frees every texture and font (a lost device, or before the renderer goes).
  void clear();
  size_t size() const { return entries_.size(); }

  // Laid-out text: each line's characters by font (exposed for tests).
  struct Run {
    int font = 0;  // 0 the main font, 1 the fallback
    std::string utf8;
  };
  struct Line {
    std::vector<Run> runs;
    int width = 0;
  };
  // Splits and wraps `utf8` for a font size in pixels; `max_width` < 0 does not wrap.
  std::vector<Line> layout(const std::string& font, const std::string& utf8, int pixel_size, int max_width);

 private:
  struct Fonts;
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long last_used = 0;
  };
  // How a text was drawn the frame before: at what size, and from which entry.
  struct Motion {
    std::string what;  // its font, alignment, spacing and characters
    int pixel_size = 0;
    int max_width = 0;  // the width it wrapped at
    std::string shown;  // the entry drawn, rendered at `shown_size`
    int shown_size = 0;
    long frame = -2;
  };
  Fonts* fonts(const std::string& font, int pixel_size);
  Entry* render(const Text& text, const std::string& key, int pixel_size, int max_width);

  SDL_Renderer* renderer_;
  std::map<std::string, std::unique_ptr<Fonts>> fonts_;  // by font, at the size last asked
  std::map<std::string, Entry> entries_;
  std::map<const Text*, Motion> motion_;  // the texts drawn the frame before
  std::map<std::string, bool> failed_;
  long frame_ = 0;
};

// Draws one frame: every camera's pass (cards back to front, then its full-screen material) and
// then the screens, canvas by canvas.
class Drawer {
 public:
  explicit Drawer(SDL_Renderer* renderer);
  ~Drawer();
  Drawer(const Drawer&) = delete;
  Drawer& operator=(const Drawer&) = delete;

  // Draws on the renderer's current target of `size` pixels. `input_size` is the window in the
  // units of the input's pointers, which the safe-area insets are given in.
  void draw(Engine& engine, Vec2 size, Vec2 input_size);
  // The render device was reset or its targets lost: every texture is made again on first use.
  void device_reset();

  TextureCache& textures() { return textures_; }
  TextCache& texts() { return texts_; }
  // The picture a camera drew into under `name` in this draw, or nullptr.
  SDL_Texture* target(const std::string& name) const;
  // How many cameras' pictures are kept: only those drawn into in the last draw.
  size_t camera_pictures() const { return targets_.size(); }

 private:
  struct Target {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long drawn = -1;  // the draw that last filled it
  };
  // A sprite's texture: a camera's picture when one has that name, else the art.
  SDL_Texture* texture_for(const std::string& sprite, float pixels);
  void draw_pass_sprites(const std::vector<SpriteDraw>& sprites, const Rect& area);
  // Draws a camera's pass into its picture, made (or made again at a new size) on first use.
  void draw_into_target(const CameraPass& pass);
  void apply_material(const Material& m, Vec2 size);
  // Draws a convex polygon (a card, a triangle of an image) cut to `area`, in pixels.
  void draw_polygon(SDL_Texture* t, std::vector<SDL_Vertex> poly, const Rect& area);
  void draw_piece(SDL_Texture* t, std::vector<SDL_Vertex> poly, const Rect& area);
  // The screens as laid out for drawing: the UI's own layouts, or `fresh` made here without a UI.
  const std::vector<CanvasLayout>& screen_layouts(Engine& engine, Vec2 size, Vec2 input_size,
                                                  std::vector<CanvasLayout>& fresh);
  // Where the screens start to show: the screens drawn before the last solid fill that covers the
  // whole window (the loading cover) are hidden and left undrawn, so that what waits beneath (a
  // level's controls and tutorial card, their texts) makes no picture yet. The cameras still draw
  // beneath it: the driver's first drawing of a level's art happens under the cover, and not in
  // the frame that lifts it.
  struct ScreensFrom {
    size_t layout = 0, node = 0;
  };
  static ScreensFrom first_shown(const std::vector<CanvasLayout>& layouts, const Rect& screen);
  void draw_screens(const std::vector<CanvasLayout>& layouts, const ScreensFrom& from, Vec2 size);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  std::map<std::string, Target> targets_;  // the cameras' pictures by name
  std::map<std::string, CameraPass> unfilled_;  // this draw's passes into pictures not yet shown
  long draws_ = 0;
  SDL_Texture* grey_ = nullptr;  // the desaturated picture, uploaded each frame the effect shows
  int grey_w_ = 0, grey_h_ = 0;
  std::vector<unsigned char> pixels_;
  std::vector<int> indices_;
  bool software_ = false;  // SDL's software renderer, which needs its triangles small
};

}  // namespace engine

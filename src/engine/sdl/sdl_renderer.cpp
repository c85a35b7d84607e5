// Drawing the frame on SDL's renderer: the cameras' cards as textured quads (parallelograms through
// SDL_RenderGeometry), each camera's full-screen pass, then the screens; the window's draw pass,
// recovery from lost render devices, and screenshots.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "engine/console.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/registry.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_info.h"
#include "engine/sdl/sdl_draw_internal.h"
#include "engine/sdl/sdl_gl_driver.h"
#include "engine/sdl/sdl_image.h"
#include "engine/sdl/sdl_render.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

// The colour the platform clears the window with before the cameras draw.
constexpr Uint8 kSky[3] = {0x8e, 0xd1, 0xf2};

std::unique_ptr<Drawer>& window_drawer() {
  static std::unique_ptr<Drawer> drawer;
  return drawer;
}

SDL_Color to_sdl(Color c) { return {color_byte(c.r), color_byte(c.g), color_byte(c.b), color_byte(c.a)}; }

float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

SDL_Rect to_sdl(const Rect& r) {
  int x0 = int(std::floor(r.x0)), y0 = int(std::floor(r.y0));
  return {x0, y0, int(std::ceil(r.x1)) - x0, int(std::ceil(r.y1)) - y0};
}

// The nine-slice borders of an image: its own, else its art's manifest's; false when it has none.
bool slice_of(const Image& img, SDL_Texture* t, float scale, Slice& out) {
  const SpriteInfo* info = sprite_info(img.sprite);
  std::array<float, 4> border{};
  if (img.border.size() == 4) {
    std::copy(img.border.begin(), img.border.end(), border.begin());
  } else if (info && info->sliced) {
    border = info->border;
  } else {
    return false;
  }
  Vec2 art = info && info->size.x > 0 && info->size.y > 0 ? info->size : Vec2{};
  if (art.x <= 0) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    art = {float(w), float(h)};
  }
  if (art.x <= 0 || art.y <= 0) return false;
  for (size_t i = 0; i < 4; ++i) {
    out.units[i] = border[i] * scale;
    out.uv[i] = std::clamp(border[i] / (i % 2 == 0 ? art.x : art.y), 0.0f, 1.0f);
  }
  return true;
}

void draw_window_frame(Engine& engine, SDL_Renderer* renderer) {
  auto& drawer = window_drawer();
  SdlContext* ctx = sdl_context();
  if (!drawer || !ctx) return;
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  SDL_GetWindowSize(ctx->window, &ww, &wh);
  if (ow <= 0 || oh <= 0) return;
  if (auto* rs = engine.system<RenderSystem>()) {
    rs->set_screen({float(ow), float(oh)});
    // Art asked for ahead (a level's, behind its loading screen) is made before this frame draws,
    // in the sizes the drawing will ask for.
    bool whole_scene = false;
    std::vector<PrepareRequest> wanted = rs->take_prepare_requests(&whole_scene);
    if (whole_scene) drawer->textures().keep_only(wanted);
    drawer->textures().prepare(std::move(wanted));
  }
  drawer->draw(engine, {float(ow), float(oh)}, {float(ww > 0 ? ww : ow), float(wh > 0 ? wh : oh)});
}

void clear_to_sky(SDL_Renderer* r) {
  SDL_SetRenderDrawColor(r, kSky[0], kSky[1], kSky[2], 0xff);
  SDL_RenderClear(r);
}

void save_surface(SDL_Surface* s, const std::string& path) {
  const ImageApi* image = image_library();
  if (!image || image->SavePNG(s, path.c_str()) != 0)
    throw std::runtime_error("cannot write the screenshot \"" + path + "\": " + SDL_GetError());
}

}  // namespace

Drawer::~Drawer() {
  if (grey_) SDL_DestroyTexture(grey_);
  for (auto& [name, t] : targets_) SDL_DestroyTexture(t.texture);
}

void Drawer::device_reset() {
  textures_.clear();
  texts_.clear();
  for (auto& [name, t] : targets_) SDL_DestroyTexture(t.texture);
  targets_.clear();
  if (grey_) SDL_DestroyTexture(grey_);
  grey_ = nullptr;
  grey_w_ = grey_h_ = 0;
}

void Drawer::draw(Engine& engine, Vec2 size, Vec2 input_size) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ++draws_;
  const Rect screen{0, 0, size.x, size.y};
  std::vector<CanvasLayout> fresh;
  const std::vector<CanvasLayout>& layouts = screen_layouts(engine, size, input_size, fresh);
  const ScreensFrom from = first_shown(layouts, screen);
  std::vector<CameraPass> passes = build_camera_passes(engine, size);
  unfilled_.clear();
  for (CameraPass& pass : passes) {
    if (!pass.target.empty()) {
      // Drawn into when something first shows it (texture_for): a picture nothing shows this frame
      // is not drawn at all, such as the animal preview under the home screen's menu.
      unfilled_[pass.target] = std::move(pass);
      continue;
    }
    if (pass.clear) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_Color c = to_sdl(pass.clear_color);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 0xff);
      SDL_RenderFillRect(renderer_, nullptr);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    draw_pass_sprites(pass.sprites, screen);
    apply_material(pass.material, size);
  }
  draw_screens(layouts, from, size);
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.end_frame();
  unfilled_.clear();
  // A camera's picture that was not filled this frame is shown by nothing (target() refuses it), so
  // it goes, and is made again when it is shown again: the home screen's animal preview kept its
  // picture all through every level.
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.drawn == draws_) {
      ++it;
      continue;
    }
    destroy_drawn_texture(renderer_, it->second.texture);
    it = targets_.erase(it);
  }
}

void Drawer::draw_pass_sprites(const std::vector<SpriteDraw>& sprites, const Rect& area) {
  for (const SpriteDraw& d : sprites) {
    SDL_Texture* t = texture_for(d.sprite, d.pixel_size());
    if (!t && !d.sprite.empty()) continue;
    SDL_Vertex v[4];
    SDL_Color c = to_sdl(d.color);
    // SDL refuses texture coordinates even a rounding error outside 0 to 1.
    for (size_t i = 0; i < 4; ++i)
      v[i] = SDL_Vertex{{d.corners[i].x, d.corners[i].y}, c, {unit(d.uv[i].x), unit(d.uv[i].y)}};
    draw_polygon(t, {v, v + 4}, area);
  }
}

void Drawer::draw_into_target(const CameraPass& pass) {
  int w = std::clamp(int(std::lround(pass.size.x)), 1, 4096), h = std::clamp(int(std::lround(pass.size.y)), 1, 4096);
  Target& target = targets_[pass.target];
  if (!target.texture || target.w != w || target.h != h) {
    if (target.texture) destroy_drawn_texture(renderer_, target.texture);
    target.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    target.w = w;
    target.h = h;
    if (!target.texture) {
      // A renderer without picture targets shows an empty picture rather than drawing on the screen.
      targets_.erase(pass.target);
      return;
    }
    SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(target.texture, SDL_ScaleModeLinear);
  }
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, target.texture) != 0) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (pass.clear) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color c = to_sdl(pass.clear_color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  draw_pass_sprites(pass.sprites, Rect{0, 0, float(w), float(h)});
  finish_drawing(renderer_);
  SDL_SetRenderTarget(renderer_, before);
  target.drawn = draws_;
}

SDL_Texture* Drawer::target(const std::string& name) const {
  // A picture its camera no longer draws (switched off, or gone with its scene) is not shown stale.
  auto it = targets_.find(name);
  return it == targets_.end() || it->second.drawn != draws_ ? nullptr : it->second.texture;
}

SDL_Texture* Drawer::texture_for(const std::string& sprite, float pixels) {
  if (auto pass = unfilled_.find(sprite); pass != unfilled_.end()) {
    // SDL keeps the screen's viewport and clipping while the picture is drawn into.
    CameraPass filling = std::move(pass->second);
    unfilled_.erase(pass);
    draw_into_target(filling);
  }
  if (SDL_Texture* t = target(sprite)) return t;
  // A camera's picture that no camera drew (its stage is not in this scene) shows nothing.
  if (sprite.rfind("RenderTexture/", 0) == 0) return nullptr;
  return textures_.get(sprite, pixels);
}

Drawer::Drawer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), texts_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
}

void Drawer::draw_polygon(SDL_Texture* t, std::vector<SDL_Vertex> poly, const Rect& area) {
  // SDL's software renderer samples the wrong part of a texture for triangles that reach past the
  // edge of the picture or span more than a few hundred pixels: it gets pieces cut to fit.
  if (software_) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& v : poly) {
      x0 = std::min(x0, v.position.x);
      x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y);
      y1 = std::max(y1, v.position.y);
    }
    // An upright card (scenery, tiles, screens) gets whole-pixel edges: two repeats of a tiled
    // card that meet between pixels then share one edge, where the rasteriser fills each pixel
    // from exactly one of them, and no column is left to neither.
    auto on = [](float v, float edge) { return std::fabs(v - edge) < 1e-3f; };
    bool upright = std::all_of(poly.begin(), poly.end(), [&](const SDL_Vertex& v) {
      return (on(v.position.x, x0) || on(v.position.x, x1)) && (on(v.position.y, y0) || on(v.position.y, y1));
    });
    if (upright) {
      float rx0 = std::round(x0), rx1 = std::round(x1), ry0 = std::round(y0), ry1 = std::round(y1);
      if (rx1 <= rx0 || ry1 <= ry0) return;
      for (auto& v : poly) {
        v.position.x = on(v.position.x, x0) ? rx0 : rx1;
        v.position.y = on(v.position.y, y0) ? ry0 : ry1;
      }
      x0 = rx0, x1 = rx1, y0 = ry0, y1 = ry1;
    }
    Rect box = area.intersect({x0, y0, x1, y1});
    constexpr float kPiece = 192;
    if (box.width() > kPiece || box.height() > kPiece) {
      // Cuts on whole pixels: the rasteriser then fills each pixel of a seam from exactly one piece.
      for (float y = std::floor(box.y0); y < box.y1; y += kPiece)
        for (float x = std::floor(box.x0); x < box.x1; x += kPiece)
          draw_piece(t, poly,
                     Rect{std::max(x, box.x0), std::max(y, box.y0), std::min(x + kPiece, box.x1),
                          std::min(y + kPiece, box.y1)});
      return;
    }
  }
  draw_piece(t, std::move(poly), area);
}

void Drawer::draw_piece(SDL_Texture* t, std::vector<SDL_Vertex> poly, const Rect& area) {
  // Cuts the polygon along x = edge (vertical) or y = edge, keeping the side `keep` says. The new
  // corners lie exactly on the edge: the rasteriser truncates positions, so a corner a rounding
  // error short of a whole pixel would leave that pixel's column or row to neither piece.
  auto cut = [&](bool vertical, float edge, auto keep) {
    std::vector<SDL_Vertex> out;
    auto along = [vertical](const SDL_Vertex& v) { return vertical ? v.position.x : v.position.y; };
    for (size_t i = 0; i < poly.size(); ++i) {
      const SDL_Vertex& a = poly[i];
      const SDL_Vertex& b = poly[(i + 1) % poly.size()];
      bool ia = keep(along(a)), ib = keep(along(b));
      if (ia) out.push_back(a);
      if (ia != ib) {
        float t = (edge - along(a)) / (along(b) - along(a));
        auto mix = [t](float x, float y) { return x + (y - x) * t; };
        SDL_Vertex v;
        v.position = vertical ? SDL_FPoint{edge, mix(a.position.y, b.position.y)}
                              : SDL_FPoint{mix(a.position.x, b.position.x), edge};
        v.tex_coord = {unit(mix(a.tex_coord.x, b.tex_coord.x)), unit(mix(a.tex_coord.y, b.tex_coord.y))};
        v.color = a.color;
        out.push_back(v);
      }
    }
    poly.swap(out);
  };
  cut(true, area.x0, [&](float x) { return x >= area.x0; });
  cut(true, area.x1, [&](float x) { return x <= area.x1; });
  cut(false, area.y0, [&](float y) { return y >= area.y0; });
  cut(false, area.y1, [&](float y) { return y <= area.y1; });
  if (poly.size() < 3) return;
  indices_.clear();
  for (size_t i = 1; i + 1 < poly.size(); ++i) indices_.insert(indices_.end(), {0, int(i), int(i + 1)});
  SDL_RenderGeometry(renderer_, t, poly.data(), int(poly.size()), indices_.data(), int(indices_.size()));
}

void Drawer::apply_material(const Material& m, Vec2 size) {
  float strength = std::clamp(m.strength, 0.0f, 1.0f);
  if (m.kind == MaterialKind::None || strength <= 0) return;
  if (m.kind == MaterialKind::Tint) {
    // A multiplying fill tints everything drawn so far.
    SDL_Color c = to_sdl(Color::lerp(Color{}, m.color, strength));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 0xff);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  // Blending cannot mix one colour channel into another, so the grey picture is made from the
  // pixels read back: a death-screen effect, not something drawn every frame of play.
  int w = int(size.x), h = int(size.y);
  if (w <= 0 || h <= 0) return;
  pixels_.resize(size_t(w) * size_t(h) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w * 4) != 0) return;
  float keep = 1 - strength;
  float mr = m.color.r * strength, mg = m.color.g * strength, mb = m.color.b * strength;
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    // ARGB8888 in memory order on a little-endian machine: b, g, r, a.
    Uint32 p;
    std::memcpy(&p, &pixels_[i], 4);
    float r = float((p >> 16) & 0xff), g = float((p >> 8) & 0xff), b = float(p & 0xff);
    float grey = 0.299f * r + 0.587f * g + 0.114f * b;
    auto mix = [&](float orig, float tint) {
      return Uint32(std::clamp(orig * keep + grey * tint, 0.0f, 255.0f) + 0.5f);
    };
    Uint32 q = 0xff000000u | (mix(r, mr) << 16) | (mix(g, mg) << 8) | mix(b, mb);
    std::memcpy(&pixels_[i], &q, 4);
  }
  if (!grey_ || grey_w_ != w || grey_h_ != h) {
    if (grey_) SDL_DestroyTexture(grey_);
    grey_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    grey_w_ = w;
    grey_h_ = h;
    if (!grey_) return;
    SDL_SetTextureBlendMode(grey_, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(grey_, nullptr, pixels_.data(), w * 4);
  SDL_RenderCopy(renderer_, grey_, nullptr, nullptr);
}

const std::vector<CanvasLayout>& Drawer::screen_layouts(Engine& engine, Vec2 size, Vec2 input_size,
                                                        std::vector<CanvasLayout>& fresh) {
  float k = input_size.x > 0 ? size.x / input_size.x : 1;
  SafeArea in = safe_area();
  in = {in.left * k, in.top * k, in.right * k, in.bottom * k};
  if (auto* ui = engine.system<UISystem>()) return ui->layouts_for_drawing(engine, size, in);
  fresh = layout_canvases(engine, size, in);
  return fresh;
}

Drawer::ScreensFrom Drawer::first_shown(const std::vector<CanvasLayout>& layouts, const Rect& screen) {
  // From the front: the frontmost cover ends the search, usually within its own screen.
  for (size_t l = layouts.size(); l-- > 0;) {
    const CanvasScale& cs = layouts[l].scale;
    for (size_t n = layouts[l].nodes.size(); n-- > 0;) {
      const UINode& node = layouts[l].nodes[n];
      if (node.clipped) continue;
      Color tint = node.widget ? node.widget->tint() : Color{};
      for (auto& c : node.object->components()) {
        auto* img = c->as<Image>();
        if (!img || !c->enabled() || !img->sprite.empty() || (img->color * tint).a < 1) continue;
        if (img->fill_method != FillMethod::None && img->fill_amount < 1) continue;
        Rect px = cs.rect_to_pixels(node.rect);
        if (px.x0 <= screen.x0 && px.y0 <= screen.y0 && px.x1 >= screen.x1 && px.y1 >= screen.y1) return {l, n};
      }
    }
  }
  return {};
}

void Drawer::draw_screens(const std::vector<CanvasLayout>& layouts, const ScreensFrom& from, Vec2 size) {
  std::vector<SDL_Vertex> verts;
  const Rect screen{0, 0, size.x, size.y};
  for (size_t l = from.layout; l < layouts.size(); ++l) {
    const CanvasLayout& layout = layouts[l];
    const CanvasScale& cs = layout.scale;
    for (size_t n = l == from.layout ? from.node : 0; n < layout.nodes.size(); ++n) {
      const UINode& node = layout.nodes[n];
      Rect area = screen;
      if (node.clipped) {
        area = screen.intersect(cs.rect_to_pixels(node.clip));
        SDL_Rect clip = to_sdl(area);
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &clip);
      } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
      }
      Color tint = node.widget ? node.widget->tint() : Color{};
      for (auto& c : node.object->components()) {
        if (!c->enabled()) continue;
        if (auto* img = c->as<Image>()) {
          Color col = img->color * tint;
          if (col.a <= 0) continue;
          Rect px = cs.rect_to_pixels(node.rect);
          SDL_Texture* t = texture_for(img->sprite, image_raster_pixels(img->sprite, img->sliced, img->border.size() == 4,
                                                                        img->fill_method == FillMethod::Radial,
                                                                        std::max(px.width(), px.height()),
                                                                        cs.scale * node.scale));
          if (!t && !img->sprite.empty()) continue;
          verts.clear();
          SDL_Color sc = to_sdl(col);
          Slice slice;
          bool sliced = t && img->sliced && slice_of(*img, t, node.scale, slice);
          for (const UIVertex& v :
               fill_geometry(node.rect, img->fill_method, img->fill_origin, img->fill_amount,
                             img->fill_clockwise, sliced ? &slice : nullptr)) {
            Vec2 p = cs.to_pixels(v.position);
            verts.push_back(SDL_Vertex{{p.x, p.y}, sc, {unit(v.uv.x), unit(v.uv.y)}});
          }
          for (size_t i = 0; i + 2 < verts.size(); i += 3)
            draw_polygon(t, {verts[i], verts[i + 1], verts[i + 2]}, area);
        } else if (auto* txt = c->as<Text>()) {
          texts_.draw(*txt, cs.rect_to_pixels(node.rect), cs.scale * node.scale, txt->color);
        }
      }
    }
  }
}

void install_sdl_renderer() {
  SdlContext* ctx = sdl_context();
  if (!ctx || !ctx->renderer) return;
  window_drawer() = std::make_unique<Drawer>(ctx->renderer);
  ctx->draw_passes.push_back(draw_window_frame);
  ctx->event_sinks.push_back([](Engine&, const SDL_Event& e) {
    if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET)
      if (auto& d = window_drawer()) d->device_reset();
  });
}

void start_sdl_renderer(Engine& engine) {
  SdlContext* ctx = sdl_context();
  auto* rs = engine.system<RenderSystem>();
  if (!ctx || !ctx->renderer || !window_drawer() || !rs) return;
  rs->set_prepares_drawn(true);
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(ctx->renderer, &ow, &oh) == 0 && ow > 0 && oh > 0) rs->set_screen({float(ow), float(oh)});
}

void shutdown_sdl_renderer() { window_drawer().reset(); }

TextureStats window_texture_stats() {
  auto& drawer = window_drawer();
  return drawer ? drawer->textures().stats() : TextureStats{};
}

void save_screenshot(Engine& engine, const std::string& path, int width, int height) {
  Vec2 input{float(Input::window_width()), float(Input::window_height())};
  SdlContext* ctx = sdl_context();
  if (ctx && ctx->renderer && window_drawer()) {
    SDL_Renderer* r = ctx->renderer;
    SDL_SetRenderTarget(r, nullptr);
    clear_to_sky(r);
    draw_window_frame(engine, r);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) throw std::runtime_error(std::string("cannot take a screenshot: ") + SDL_GetError());
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
      SDL_FreeSurface(shot);
      throw std::runtime_error(std::string("cannot read the window back: ") + SDL_GetError());
    }
    try {
      save_surface(shot, path);
    } catch (...) {
      SDL_FreeSurface(shot);
      throw;
    }
    SDL_FreeSurface(shot);
    return;
  }
  if (width == 0 && height == 0) {
    width = Input::window_width();
    height = Input::window_height();
  }
  if (width <= 0 || height <= 0) throw std::runtime_error("a screenshot needs a size of at least 1x1");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) throw std::runtime_error(std::string("cannot make a picture to draw on: ") + SDL_GetError());
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  if (!r) {
    SDL_FreeSurface(target);
    throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
  }
  {
    Drawer drawer(r);
    clear_to_sky(r);
    drawer.draw(engine, {float(width), float(height)}, input);
    SDL_RenderFlush(r);
  }
  SDL_DestroyRenderer(r);
  try {
    save_surface(target, path);
  } catch (...) {
    SDL_FreeSurface(target);
    throw;
  }
  SDL_FreeSurface(target);
}

void add_screenshot_command(Registry& registry) {
  registry.add_command("shot", [](Engine& engine, const std::string& args) -> std::string {
    std::istringstream in(args);
    std::string file;
    // Headless, the picture is the window's size unless asked otherwise, so that a "tap" at a pixel
    // lands where that pixel is in the picture.
    int w = Input::window_width(), h = Input::window_height();
    if (!(in >> file)) throw std::runtime_error("shot needs a file name");
    if (in >> w) {
      if (!(in >> h) || w <= 0 || h <= 0 || w > 8192 || h > 8192)
        throw std::runtime_error("shot FILE [WIDTH HEIGHT], both from 1 to 8192");
    }
    save_screenshot(engine, file, w, h);
    return "";
  });
}

}  // namespace engine

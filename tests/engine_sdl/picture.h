// Reading back the pictures the renderer draws: a PNG file or a surface, pixel by pixel; and a surface
// for SDL's software renderer to draw into, where a test has no window.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <ostream>
#include <string>

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool near(Rgb o, int tolerance = 3) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
  }
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class Picture {
 public:
  explicit Picture(const std::string& png) {
    if (SDL_Surface* raw = IMG_Load(png.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  // Takes a copy of a surface's pixels.
  explicit Picture(SDL_Surface* surface) {
    s_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  }
  ~Picture() {
    if (s_) SDL_FreeSurface(s_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return s_ != nullptr; }
  int width() const { return s_ ? s_->w : 0; }
  int height() const { return s_ ? s_->h : 0; }
  Rgb at(int x, int y) const {
    Uint32 p = static_cast<const Uint32*>(s_->pixels)[y * (s_->pitch / 4) + x];
    return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
  }
  // Pixels in the box [x0, x1) x [y0, y1) that differ from `background` by more than `tolerance`.
  int ink(int x0, int y0, int x1, int y1, Rgb background, int tolerance = 40) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!at(x, y).near(background, tolerance)) ++n;
    return n;
  }
  bool same_as(const Picture& o) const {
    if (width() != o.width() || height() != o.height()) return false;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x)
        if (!at(x, y).near(o.at(x, y), 0)) return false;
    return true;
  }

 private:
  SDL_Surface* s_ = nullptr;
};

// SDL's software renderer drawing into a surface of its own, both freed with it. Whatever draws with
// the renderer is declared after it, so that it goes first.
struct SoftwareTarget {
  SoftwareTarget(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
  ~SoftwareTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

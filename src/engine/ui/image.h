// A picture on a screen: a sprite (or a plain colour) stretched over the object's rectangle, drawn in
// part when it is filled (bars, cooldown overlays).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/color.h"
#include "engine/named_enum.h"
#include "engine/ui/canvas.h"

namespace engine {

// Horizontal fills from the left (origin 0) or right (1); vertical from the bottom (0) or top (1);
// radial sweeps round the centre starting at the bottom (0), right (1), top (2) or left (3).
enum class FillMethod { None, Horizontal, Vertical, Radial };

template <>
struct Codec<FillMethod> {
  static Json to_json(FillMethod m) {
    return enum_to_json(int(m), {"none", "horizontal", "vertical", "radial"});
  }
  static FillMethod from_json(const Json& j, const RefContext&) {
    return FillMethod(enum_from_json(j, {"none", "horizontal", "vertical", "radial"}, "a fill method"));
  }
};

class Image : public Component {
 public:
  std::string sprite;  // resource path; empty: the rectangle in plain colour
  Color color;         // multiplies the art, alpha included
  FillMethod fill_method = FillMethod::None;
  int fill_origin = 0;         // see FillMethod
  float fill_amount = 1;       // fraction shown, 0 to 1; below 0 shows nothing, above 1 all
  bool fill_clockwise = true;  // radial fills sweep clockwise
  bool raycast_target = true;  // takes pointers (and so hides what lies under it from them)
  bool sliced = true;          // nine-sliced when its art has borders: corners keep their size
  std::vector<float> border;   // left, bottom, right, top in art pixels (= canvas units);
                               // empty: the borders the art's manifest gives

  void set_sprite(std::string path) { sprite = std::move(path); }
  // Sets the fraction shown, held to 0 to 1 as the bars expect when they read it back.
  void set_fill_amount(float amount);
  float fill() const;
};

// A point of an image's geometry: position in the rectangle's space, texture coordinate (v down).
struct UIVertex {
  Vec2 position;
  Vec2 uv;
};

// Nine-slice borders: left, bottom, right and top, in the rectangle's units and as fractions of the
// texture. Borders wider than the rectangle shrink to fit it.
struct Slice {
  std::array<float, 4> units{};
  std::array<float, 4> uv{};
};

// The part of `rect` (y up) that a fill shows, as triangles (three vertices each) with texture
// coordinates spanning the whole rectangle. An amount of 0 or less gives none. With a slice the
// corners keep their size and the edges and middle stretch; a radial fill is not sliced.
std::vector<UIVertex> fill_geometry(const Rect& rect, FillMethod method, int origin, float amount,
                                    bool clockwise = true, const Slice* slice = nullptr);

}  // namespace engine

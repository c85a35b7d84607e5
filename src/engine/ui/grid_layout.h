// Places the active children of its object in a grid of equal cells, left to right and top to
// bottom, in place of their own UIRect placement; it can also size its object to fit the cells
// (the content of a scroll list grows with its rows).
#pragma once

#include "engine/component.h"
#include "engine/ui/canvas.h"
#include "engine/named_enum.h"
#include "engine/ui/text.h"

namespace engine {

enum class FitContent { None, Height, Both };

template <>
struct Codec<FitContent> {
  static Json to_json(FitContent f) { return enum_to_json(int(f), {"none", "height", "both"}); }
  static FitContent from_json(const Json& j, const RefContext&) {
    return FitContent(enum_from_json(j, {"none", "height", "both"}, "a fit"));
  }
};

class GridLayout : public Component {
 public:
  Vec2 cell_size{200, 200};             // canvas units
  Vec2 spacing{0, 0};                   // canvas units between cells
  int columns = 0;                      // cells per row; 0: as many as fit the width
  Vec2 padding{0, 0};                   // canvas units kept free inside the left/right and top/bottom edges
  HAlign align = HAlign::Left;          // where the block of columns sits across the width
  FitContent fit = FitContent::Height;  // resizes its object (about its pivot) to the cells it holds

  int column_count(float width) const;
  // The size `count` cells need in a rectangle `width` wide.
  Vec2 preferred_size(float width, int count) const;
  // The rectangle of cell `index` of `count` inside `rect` (y up).
  Rect cell(const Rect& rect, int index, int count) const;
};

}  // namespace engine

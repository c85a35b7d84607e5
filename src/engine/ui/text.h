// Text on a screen: UTF-8, Chinese and English alike, laid out in the object's rectangle. The main
// font is a CJK font; characters it lacks come from the fallback font, and characters neither font
// has are left out rather than drawn as empty boxes.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/color.h"
#include "engine/named_enum.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

template <>
struct Codec<HAlign> {
  static Json to_json(HAlign a) { return enum_to_json(int(a), {"left", "center", "right"}); }
  static HAlign from_json(const Json& j, const RefContext&) {
    return HAlign(enum_from_json(j, {"left", "center", "right"}, "a horizontal alignment"));
  }
};

template <>
struct Codec<VAlign> {
  static Json to_json(VAlign a) { return enum_to_json(int(a), {"top", "middle", "bottom"}); }
  static VAlign from_json(const Json& j, const RefContext&) {
    return VAlign(enum_from_json(j, {"top", "middle", "bottom"}, "a vertical alignment"));
  }
};

class Text : public Component {
 public:
  std::string text;      // UTF-8; "\n" breaks a line
  float font_size = 40;  // height of the font, canvas units
  Color color;
  HAlign h_align = HAlign::Center;
  VAlign v_align = VAlign::Middle;
  bool wrap = true;        // breaks lines at the rectangle's width (between words, or any CJK character)
  float line_spacing = 1;  // multiple of the font's own line height
  std::string font = "Fonts/Main";  // font resource; the fallback is "Fonts/Fallback"
  bool raycast_target = false;      // takes pointers like an image does

  void set_text(std::string t) { text = std::move(t); }
};

}  // namespace engine

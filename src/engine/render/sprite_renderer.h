// A sprite drawn as a flat card on its object. Characters stand in the object's local z-y plane, so
// turning the object about y shows their profile to the right or left and passes through edge-on;
// scenery that never turns may lie in the local x-y plane instead.
#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/color.h"
#include "engine/named_enum.h"

namespace engine {

// ZY: local +z is the art's right and local +y its top. XY: local +x is its right, local +y its top.
enum class CardPlane { ZY, XY };

template <>
struct Codec<CardPlane> {
  static Json to_json(CardPlane p) { return enum_to_json(int(p), {"zy", "xy"}); }
  static CardPlane from_json(const Json& j, const RefContext&) {
    return CardPlane(enum_from_json(j, {"zy", "xy"}, "a card plane"));
  }
};

class SpriteRenderer : public Component {
 public:
  // Resource path without extension ("Image/Animals/Cat/Idle_0"); empty: a plain card of colour.
  std::string sprite;
  Vec2 size{1, 1};         // width and height of the card, world units, before the object's scale;
                           // [0, 0]: the art's own size from its manifest (art pixels / pixels per unit)
  Vec2 pivot{0.5f, 0.5f};  // the point of the card at the object's position, fractions of its size
  Color color;             // multiplies the art, alpha included
  int sort_key = 0;        // among cards at the same depth, lower draws first
  bool visible = true;     // false: not drawn, the object keeps working
  bool flip_x = false;     // mirrors the art left to right within the card
  bool flip_y = false;
  CardPlane plane = CardPlane::ZY;
  Vec2 tile_size{0, 0};  // world units of one repeat of the art across and up; 0 stretches it on that axis

  // The card's width and height, world units, before the object's scale.
  Vec2 card_size() const;

  // Animation and code swap the art at run time.
  void set_sprite(std::string path) { sprite = std::move(path); }
  // The card's corners in world space: bottom-left, bottom-right, top-right, top-left of the art.
  std::array<Vec3, 4> world_corners() const;
};

}  // namespace engine

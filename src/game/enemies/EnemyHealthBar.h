// What a player sees of each hit on a creature: its body flashes in a tint, and a bar over it shows
// the health left for a while after the hit. Both follow the health itself, so every kind of damage
// shows, ordinary and secondary hits alike; the bar goes when the creature dies. The bar stays on the
// screen's upper side of the body: a creature hanging upside down has it on the side of its feet.
#pragma once

#include "engine/color.h"
#include "engine/engine.h"

class EnemyInformation;
namespace engine {
class SpriteRenderer;
}

class EnemyHealthBar : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Fill;   // the bar's card of the health left, shrunk from both ends
  engine::Ref<engine::GameObject> Model;  // the card of the body that flashes
  float BodyMiddle = 0;                   // the body's middle, local height above the object's origin
  float ShowSeconds = 2.5f;               // the bar stays this long after the last hit
  float FlashSeconds = 0.12f;             // the flash lasts this long
  engine::Color FlashColor{1, 0.35f, 0.35f, 1};  // multiplies the body's art during the flash
  // Last, beside the state below that every frame reads: a crowd's bars then cost fewer lines of
  // memory each.
  engine::Ref<engine::GameObject> Bar;  // the bar's object, shown and hidden whole

  void on_start() override;
  void on_frame() override;

 private:
  void PlaceBar(engine::GameObject& bar);
  engine::Ref<EnemyInformation> info_;
  float last_blood_ = 0;
  float shown_ = 0, flashing_ = 0;  // seconds left of each
  bool started_ = false;
  bool body_plain_ = false;  // the body was given body_color_ and no flash since
  float full_width_ = 0;
  engine::Color body_color_;
  engine::Vec3 bar_at_;  // the bar's place over an upright body, local to the creature
};

void RegisterEnemyHealthBar(engine::Registry& registry);

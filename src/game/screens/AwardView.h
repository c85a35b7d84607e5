// The award at the end of a level: a random animal joins the tail with its passive skill, the
// level's diamonds and track experience are paid, the run's level counter rises, and the game slows
// to a standstill behind the screen until the player goes on or home.
#pragma once

#include "engine/engine.h"
#include "game/screens/NumberRoll.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class AwardView : public engine::Component {
 public:
  engine::Ref<engine::Image> Icon;         // the drawn animal's icon
  engine::Ref<engine::Image> Kuang;        // its frame, in its rarity's colour
  engine::Ref<engine::Text> PassiveSkill;  // its passive skill, in the player's language
  engine::Ref<engine::Text> CoinNum;       // the diamonds this screen paid
  int RandomId = 0;                        // the drawn animal, 1 to 22
  engine::Ref<engine::Text> PermitExpNum;  // the track experience this screen added, "+n"; optional
  float RollSeconds = 0;                   // unscaled seconds the numbers take to count up; 0: at once

  void on_create() override;
  void on_start() override;
  void on_frame() override;

  void NextLV();
  void GoHome();
  // Starts the slow-down when the game runs at full speed; otherwise nothing.
  void GetRewaed();
  // One step of the slow-down.
  void OpenDeathView();
  // The diamonds paid when the screen started (what CoinNum settles on).
  int Paid() const { return paid_; }

 private:
  int slowdown_ = -1;
  void ShowNumbers();
  int paid_ = 0;
  NumberRoll coins_, exp_;
};

void RegisterAwardView(engine::Registry& registry);

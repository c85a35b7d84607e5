// The diamond balance on a screen, following every change of it. The number rolls to a new balance
// when the layout gives it time to (RollSeconds); it always lands on the balance itself.
#pragma once

#include <string>

#include "engine/engine.h"
#include "game/screens/NumberRoll.h"

namespace engine {
class Text;
}

class MoneyChange : public engine::Component {
 public:
  engine::Ref<engine::Text> MoneyNum;  // the balance in decimal
  float RollSeconds = 0;               // unscaled seconds a change takes to roll in; 0: at once

  void on_start() override;
  void on_frame() override;
  void on_destroy() override;
  // The "Diamond" handler: `a` is the new balance in decimal.
  void DiamondChange(const std::string& a);

 private:
  void Show(const std::string& s);
  NumberRoll roll_;
};

void RegisterMoneyChange(engine::Registry& registry);

// A live value on a text object that arrives as text through the bus: the diamond balance
// ("Diamond") or the jump counter ("JumpNum").
#pragma once

#include <string>

#include "engine/engine.h"

namespace engine {
class Text;
}

class TextChanged : public engine::Component {
 public:
  engine::Ref<engine::Text> text;  // found on this object when first enabled
  std::string TextId;              // the event that carries the value

  void on_start() override;
  void on_destroy() override;
  // Shows the value in force now: the balance, or the lead animal's jumps after a landing.
  void Init();
  void TextChange(const std::string& a);

 private:
  std::string subscribed;
};

void RegisterTextChanged(engine::Registry& registry);

// A fixed text of the "Language" table on a text object, re-read whenever the language changes.
#pragma once

#include "engine/engine.h"

namespace engine {
class Text;
}

class Language : public engine::Component {
 public:
  int Id = 0;                       // record of "Language"
  engine::Ref<engine::Text> text;   // found on this object when first enabled

  void on_start() override;
  void on_destroy() override;
  void LanguageChange();
};

void RegisterLanguage(engine::Registry& registry);

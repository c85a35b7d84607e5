// A language button: selects its language for every text of the game.
#pragma once

#include "engine/engine.h"
#include "game/core/SaveData.h"

class ChangeLanguage : public engine::Component {
 public:
  LanguageType languageType = LanguageType::Chinese;  // the language this button selects

  void SetLanguage();
};

void RegisterChangeLanguage(engine::Registry& registry);

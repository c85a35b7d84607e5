// A language button: selects its language for every text of the game, and shows whether its
// language is the one chosen.
#pragma once

#include <string>

#include "engine/engine.h"
#include "game/core/SaveData.h"

class ChangeLanguage : public engine::Component {
 public:
  LanguageType languageType = LanguageType::Chinese;  // the language this button selects
  std::string ChosenSprite;                           // the button's art while its language is chosen
  std::string OtherSprite;                            // and while it is not; empty: left as it is
  engine::Ref<engine::GameObject> Check;              // shown only while its language is chosen

  void on_start() override;
  void on_destroy() override;
  void SetLanguage();

 private:
  void Show();
};

void RegisterChangeLanguage(engine::Registry& registry);

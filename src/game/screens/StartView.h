// The home screen: into animal selection, the settings, the reward track, out of the game, and two
// rewarded videos that pay a diamond each.
#pragma once

#include "engine/engine.h"

class StartView : public engine::Component {
 public:
  void on_start() override;

  // Opens animal selection in place of the home screen.
  void GameStart();
  // Saves, then leaves the game.
  void Quit();
  // Opens the settings over the home screen.
  void Set();
  // Opens the reward track and hides the home screen until the track closes.
  void Shop();
  void ShowAds();
  void ShowrewardedAds();
  // What either video pays once it has been watched to the end: one diamond.
  void VideoToCoin();
};

void RegisterStartView(engine::Registry& registry);

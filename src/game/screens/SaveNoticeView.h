// The small line in a corner that tells the player, once, that progress is not being saved (a full
// disk, a read-only folder, another copy of the game on the same folder); it goes away by itself.
#pragma once

#include "engine/engine.h"

class SaveNoticeView : public engine::Component {
 public:
  float ShowSeconds = 6;  // seconds of game time the line stays on screen

  void on_start() override;
};

void RegisterSaveNoticeView(engine::Registry& registry);

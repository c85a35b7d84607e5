// The preview stage of animal selection: the selected animal's model, filmed by a camera of its own
// into a picture that the selection screen shows. Models spawned once stay, hidden, for a switch back.
#pragma once

#include <map>

#include "engine/engine.h"

class PlayerRenderTexture : public engine::Component {
 public:
  std::map<int, engine::Ref<engine::GameObject>> RenderDic;  // models spawned so far, by animal id
  int LastChosedPlayer = 0;                                 // id of the model shown; 0: none

  void on_start() override;
  void on_destroy() override;
  // Shows the model of animal `id`, spawning it the first time.
  void ChoosePlayer(int id);
};

void RegisterPlayerRenderTexture(engine::Registry& registry);

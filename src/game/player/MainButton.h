// The operations behind the level's on-screen buttons: holding a direction or fire sets a flag that
// the input manager reads each physics step; jump, sprint, fire and the active skill act on a click.
#pragma once

#include "engine/engine.h"

class Cooldown;

class MainButton : public engine::Component {
 public:
  // Code 0 holds RightDown, 1 LeftDown, 2 FireDown; other codes do nothing.
  void ButtonDown(int RorL);
  void ButtonUp(int RorL);
  void Jump();
  // Sprints when this button's "CDMask" cooldown allows it, and restarts that cooldown.
  void Sprint();
  // Fires the active skill when this button's "CDMask" cooldown allows it, and restarts it.
  void ActiveSkill();
  void Fire();

 private:
  ::Cooldown* Cooldown() const;
};

void RegisterMainButton(engine::Registry& registry);

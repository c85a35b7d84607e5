// The lead animal's own-physics movement controller. This holds the level-reset state; running,
// jumping, sprinting and firing build on it.
#pragma once

#include "engine/engine.h"

class Controller : public engine::Component {
 public:
  int SpeedAddNum = 0;         // sprint boosts still to apply
  int G = 0;                   // gravity switch: gravity acts while not 0
  int Direction = 1;           // the way the level runs, the sign of TimeRunDic
  engine::Vec3 Speed{};        // current velocity, units per second
  bool NeedSlowDown = false;
  int JumpNum = 0;             // jumps left before landing
  int MaxJumpNum = 2;          // jumps allowed in the air
  bool IsSprint = false;
  int Collision = 0;           // floors being touched
  bool CanFire = true;
  bool CanSprint = true;
  bool BeControlled = true;
  bool IsInJump = false;

  // Resets the controller for a new level.
  void RefreshGMess();
  void SetJumpNum(int num);
};

void RegisterController(engine::Registry& registry);

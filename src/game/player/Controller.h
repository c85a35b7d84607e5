// The lead animal's own-physics movement controller: it keeps its own velocity in the level's frame,
// applies its own gravity and moves the object once per physics step; the rigid body only gives
// contacts. Running accelerates in steps to a top speed, a release glides on the ground and stops in
// the air, jumps are counted, sprints and the level's boosters give bursts, and fire shoots at the
// lead animal's attack interval.
#pragma once

#include "engine/engine.h"

namespace engine {
class Rigidbody;
}

class Controller : public engine::Component {
 public:
  int SpeedAddNum = 0;            // run steps taken: the run speed is acceleratedOfX x SpeedAddNum
  int G = 0;                      // gravity acts while not 0
  int Direction = 1;              // run and facing direction in the level's frame, +1 or -1
  engine::Vec3 Speed{};           // units per second in the level's frame: x along it, y up
  int JumpSpeed = 16;             // upward speed of a jump and of an upward booster
  int SpeedYMax = 20;             // gravity adds no more once the vertical speed is this size
  float acceleratedOfX = 0.25f;   // run speed added per physics step
  float acceleratedOfY = 33;      // gravity, units per second squared
  bool NeedSlowDown = false;      // gliding to a stop
  int 加速所需帧数 = 24;          // steps to the top run speed, plus one
  int JumpNum = 2;                // jumps left before the next landing
  bool IsSprint = false;          // a sprint from the sprint button is running
  int Collision = 0;              // floors and ceilings touched (kept by the level's surfaces)
  bool CanFire = true;            // the shot cooldown has run out
  bool CanSprint = true;          // cleared inside sprint-blocking zones
  bool BeControlled = true;       // the controller and the input act
  bool IsInJump = false;          // a jump is under way: no idle animation
  engine::Ref<engine::Rigidbody> rigidbody;
  float BulletSpeed = 12;         // units per second of the lead animal's shots

  void on_start() override;
  void on_fixed_step() override;

  void Run(int direction);
  void StopRun();
  void Jump();
  void Sprint();
  void Fire();
  void AnimationFir();
  void EndJump() { IsInJump = false; }
  void SetJumpNum(int num);
  void 水平加速(int dir);
  void 垂直加速();
  void RefreshGMess();
  // The top run speed, acceleratedOfX x (加速所需帧数 - 1).
  float TopSpeed() const { return acceleratedOfX * float(加速所需帧数 - 1); }

 private:
  void EndSprint(float seconds);
  void EndFire(float seconds);
  void PickAnimation();
  int TimeRunDic() const;
};

void RegisterController(engine::Registry& registry);

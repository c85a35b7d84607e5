/*
 * Moves the lead animal by its own velocity and turns button requests into speed, jumps, bursts
 * and shots. Run, StopRun, Jump and the boosters only change Speed and flags; on_fixed_step then
 * applies gravity, position, glide and animation in that order. Speed and Direction are in the
 * level's frame, and TimeRunDic gives the sign that turns them into world movement. Timers end
 * bursts and the shot cooldown, and SpeedAddNum remembers the run speed to return to after a
 * burst.
 */
#include "game/player/Controller.h"

#include <cmath>
#include <string>

#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "engine/tween_system.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameLookups.h"
#include "game/player/AnimationCtr.h"
#include "game/player/Information.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerManager.h"

namespace {
// A sprint and a side booster run at this many run steps' worth of speed, for this long.
constexpr float kSprintSteps = 55;
constexpr float kSprintSeconds = 0.5f;
// Turning to face the other way takes this long.
constexpr float kTurnSeconds = 0.25f;
// Beyond this height either way the lead animal has fallen out of the level.
constexpr float kOutOfLevel = 20;
// The lead animal's shots are gone after this long.
constexpr float kBulletLifetime = 20;

// Lengths under this tolerance count as standing still, so float residue does not move the object.
bool near_zero(engine::Vec3 v) { return v.length() < 0.00001f; }
}  // namespace

int Controller::TimeRunDic() const { return Game::TimeRunDic(); }

void Controller::on_start() {
  if (auto* body = game_object().get<engine::Rigidbody>()) rigidbody = body->ref<engine::Rigidbody>();
}

void Controller::on_fixed_step() {
  if (!Game::IsInGame() || !BeControlled) return;
  float dt = engine().time().fixed_delta;
  engine::Transform& t = transform();
  // The limit is tested before the subtraction, so the last step may pass SpeedYMax slightly.
  if (G != 0 && std::fabs(Speed.y) < float(SpeedYMax)) Speed.y -= dt * acceleratedOfY;
  // Both heights are tested because the sign of TimeRunDic can turn a fall into upward world
  // movement.
  if (std::fabs(t.position().y) > kOutOfLevel) {
    t.set_position({0, 0, 0});
    // The camera and the scenery go back to the level's start with it, and the fall shows.
    EventManager::DispatchEvent(Events::FallOut);
  }
  if (!near_zero(Speed)) {
    // The sign flips x and y together, so the same Speed runs and falls the opposite way in the
    // world.
    float sign = float(TimeRunDic());
    t.set_position(t.position() + Speed * (dt * sign));
  } else if (engine::Rigidbody* body = rigidbody.get()) {
    // Without own speed the body's velocity is cleared, so a push from a contact cannot make the
    // standing animal drift.
    body->velocity = {};
  }
  // The glide loses two run steps per physics step. With the default 0.25, a top speed of 5.75
  // reaches 0.25 after 11 steps and -0.25 after 12; the 13th sees the sign change and sets exactly
  // 0, which the idle animation tests for.
  if (NeedSlowDown) {
    if (Speed.x * float(Direction) <= 0) {
      Speed.x = 0;
      SpeedAddNum = 0;
      NeedSlowDown = false;
    } else {
      Speed.x -= 2 * acceleratedOfX * float(Direction);
    }
  }
  PickAnimation();
}

void Controller::PickAnimation() {
  AnimationCtr* anim = game_object().get<AnimationCtr>();
  if (!anim) return;
  float top = TopSpeed();
  float speed = std::fabs(Speed.x);
  const std::string& last = anim->NowPlayAniName;
  // Exact float equality works here because Run reaches the top with the same factors TopSpeed
  // multiplies, 0.25 x 23 = 5.75 by default. If RunAndFire was the last request, the later cases
  // decide.
  if (speed == top && last != "RunAndFire") {
    anim->PlayAnimation("Run", -1);
  } else if (speed > top) {
    // a sprint or a burst: keep what plays
  } else if (Speed.x == 0) {
    if (!IsInJump && last != "Fire") anim->PlayAnimation("Idle", -1);
  } else if (InputManager::instance && InputManager::instance->FireDown) {
    anim->PlayAnimation("RunAndFire", -1);
  } else if (CanSprint) {
    anim->PlayAnimation("Walk", -1);
  }
}

// Called once per physics step while a direction is held, each call adding one run step. The turn
// starts even in a sprint, but speed and Direction then stay as they are until EndSprint.
void Controller::Run(int direction) {
  int dic = TimeRunDic();
  engine().tweens().rotate_local(game_object(), {0, float(direction * dic * 90), dic <= 0 ? 180.0f : 0.0f},
                                 kTurnSeconds);
  IsInJump = false;
  if (IsSprint) return;
  if (direction == Direction) {
    if (std::fabs(Speed.x) < TopSpeed()) {
      // The step count comes from the actual speed, so pressing again during a glide resumes from
      // there: 3.25 / 0.25 = 13, plus one gives 14 steps and 3.5.
      SpeedAddNum = int(std::trunc(Speed.x / (acceleratedOfX * float(direction)))) + 1;
      Speed.x = acceleratedOfX * float(direction) * float(SpeedAddNum);
    }
  } else {
    Direction = direction;
    // Reversing drops the old speed at once, a side booster's burst included, and the next call
    // starts from the first step.
    Speed.x = 0;
    SpeedAddNum = 1;
  }
  NeedSlowDown = false;
}

void Controller::StopRun() {
  // A vertical speed of exactly 0 stands for being on the ground. There, or in a sprint, the speed
  // glides down in on_fixed_step; in the air it ends at once.
  if (Speed.y == 0 || IsSprint) {
    if (Speed.x != 0) NeedSlowDown = true;
  } else {
    Speed.x = 0;
    SpeedAddNum = 0;
    NeedSlowDown = false;
  }
}

void Controller::Jump() {
  if (JumpNum <= 0) return;
  // The vertical speed is replaced, not added to, so a second jump in the air gets the full push.
  // With gravity on, the default 16 against 33 rises about 16 x 16 / (2 x 33) = 3.9 units.
  Speed.y = float(JumpSpeed);
  SetJumpNum(JumpNum - 1);
  IsInJump = true;
}

void Controller::SetJumpNum(int num) {
  JumpNum = num;
  EventManager::DispatchEvent(Events::JumpNum, std::to_string(num));
}

void Controller::Sprint() {
  if (!CanSprint) return;
  // By default 0.25 x 55 = 13.75 units per second, well above the top run speed of 5.75. IsSprint
  // keeps Run from changing it.
  Speed.x = acceleratedOfX * float(Direction) * kSprintSteps;
  IsSprint = true;
  EndSprint(kSprintSeconds);
}

// A booster against the running direction is ignored. IsSprint stays false, so EndSprint returns
// to the remembered run steps without looking at the buttons.
void Controller::水平加速(int dir) {
  if (dir * Direction < 0) return;
  Speed.x = acceleratedOfX * float(Direction) * kSprintSteps;
  EndSprint(kSprintSeconds);
}

void Controller::垂直加速() { Speed.y = float(JumpSpeed); }

void Controller::EndSprint(float seconds) {
  after(seconds, [this] {
    if (IsSprint) {
      InputManager* in = InputManager::instance;
      // True when exactly one direction is held; with both or neither the sprint ends standing.
      // Otherwise SpeedAddNum, untouched by the sprint, restores the earlier run speed, 23 steps
      // giving 5.75.
      bool one_held = in && in->RightDown != in->LeftDown;
      Speed.x = one_held ? acceleratedOfX * float(Direction) * float(SpeedAddNum) : 0;
      IsSprint = false;
    } else {
      Speed.x = acceleratedOfX * float(Direction) * float(SpeedAddNum);
    }
  });
}

// Starts the shot's animation and cooldown only; AnimationFir creates the projectile. Calls during
// the cooldown are dropped, so holding fire shoots at AttackInterval.
void Controller::Fire() {
  if (!CanFire) return;
  Information* info = game_object().get<Information>();
  float interval = info ? info->AttackInterval : 1.5f;
  AnimationCtr* anim = game_object().get<AnimationCtr>();
  if (anim) {
    // A shorter interval plays the animation faster: 1.5 seconds gives about 0.67, 0.5 gives 2.
    // EndFire puts the speed back to 1.
    anim->SetAnimationSpeed(1.0f / interval);
    anim->PlayAnimation(Speed.x == 0 ? "Fire" : "RunAndFire", 0);
  }
  CanFire = false;
  EndFire(interval);
}

void Controller::EndFire(float seconds) {
  after(seconds, [this] {
    if (AnimationCtr* anim = game_object().get<AnimationCtr>()) anim->SetAnimationSpeed(1);
    CanFire = true;
  });
}

void Controller::AnimationFir() {
  PlayerManager* pm = PlayerManager::instance;
  if (!pm || pm->子弹.empty()) return;
  engine::Vec3 gun = pm->GetGunPos();
  // Direction times the sign gives the world side: -1 in a level run with -1 faces +x, a yaw of
  // 90.
  float facing = float(Direction * TimeRunDic());
  engine::Quat turn = engine::Quat::euler({0, facing > 0 ? 90.0f : -90.0f, 0});
  const engine::Json* tmpl = engine::Resources::json(pm->子弹.path);
  // An empty path means no shot and returns quietly above, but a path without a template is a
  // content error.
  if (!tmpl) throw engine::ContentError("projectile \"" + pm->子弹.path + "\" not found");
  engine::GameObject& shot = engine().instantiate(*tmpl, pm->子弹.path, {gun.x, gun.y, 0}, turn);
  if (auto* body = shot.get<engine::Rigidbody>()) body->velocity = shot.transform().forward() * BulletSpeed;
  engine().destroy(shot, kBulletLifetime);
}

void Controller::RefreshGMess() {
  SpeedAddNum = 0;
  G = 0;
  // Direction times TimeRunDic is then +1, which matches the yaw of 90 set below. Gravity stays
  // off until G is set again.
  Direction = TimeRunDic();
  Speed = {};
  NeedSlowDown = false;
  Information* info = game_object().get<Information>();
  SetJumpNum(info ? info->MaxJumpNum : 1);
  IsSprint = false;
  Collision = 0;
  CanFire = true;
  CanSprint = true;
  BeControlled = true;
  IsInJump = false;
  transform().set_euler({0, 90, 0});
}

void RegisterController(engine::Registry& registry) {
  registry.add<Controller>("Controller")
      .field("SpeedAddNum", &Controller::SpeedAddNum)
      .field("G", &Controller::G)
      .field("Direction", &Controller::Direction)
      .field("Speed", &Controller::Speed)
      .field("JumpSpeed", &Controller::JumpSpeed)
      .field("SpeedYMax", &Controller::SpeedYMax)
      .field("acceleratedOfX", &Controller::acceleratedOfX)
      .field("acceleratedOfY", &Controller::acceleratedOfY)
      .field("NeedSlowDown", &Controller::NeedSlowDown)
      .field("加速所需帧数", &Controller::加速所需帧数)
      .field("JumpNum", &Controller::JumpNum)
      .field("IsSprint", &Controller::IsSprint)
      .field("Collision", &Controller::Collision)
      .field("CanFire", &Controller::CanFire)
      .field("CanSprint", &Controller::CanSprint)
      .field("BeControlled", &Controller::BeControlled)
      .field("IsInJump", &Controller::IsInJump)
      .field("rigidbody", &Controller::rigidbody)
      .field("BulletSpeed", &Controller::BulletSpeed)
      .op("Run", &Controller::Run)
      .op("StopRun", &Controller::StopRun)
      .op("Jump", &Controller::Jump)
      .op("Sprint", &Controller::Sprint)
      .op("Fire", &Controller::Fire)
      .op("AnimationFir", &Controller::AnimationFir)
      .op("EndJump", &Controller::EndJump)
      .op("SetJumpNum", &Controller::SetJumpNum)
      .op("水平加速", &Controller::水平加速)
      .op("垂直加速", &Controller::垂直加速)
      .op("RefreshGMess", &Controller::RefreshGMess);
}

#include "game/player/Controller.h"

#include <string>

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"

void Controller::RefreshGMess() {
  SpeedAddNum = 0;
  G = 0;
  Direction = MainManager::instance ? MainManager::instance->TimeRunDic : 1;
  Speed = {};
  NeedSlowDown = false;
  SetJumpNum(MaxJumpNum);
  IsSprint = false;
  Collision = 0;
  CanFire = true;
  CanSprint = true;
  BeControlled = true;
  IsInJump = false;
  transform().set_euler({0, 90, 0});
}

void Controller::SetJumpNum(int num) {
  JumpNum = num;
  EventManager::DispatchEvent(Events::JumpNum, std::to_string(JumpNum));
}

void RegisterController(engine::Registry& registry) {
  registry.add<Controller>("Controller")
      .field("SpeedAddNum", &Controller::SpeedAddNum)
      .field("G", &Controller::G)
      .field("Direction", &Controller::Direction)
      .field("Speed", &Controller::Speed)
      .field("NeedSlowDown", &Controller::NeedSlowDown)
      .field("JumpNum", &Controller::JumpNum)
      .field("MaxJumpNum", &Controller::MaxJumpNum)
      .field("IsSprint", &Controller::IsSprint)
      .field("Collision", &Controller::Collision)
      .field("CanFire", &Controller::CanFire)
      .field("CanSprint", &Controller::CanSprint)
      .field("BeControlled", &Controller::BeControlled)
      .field("IsInJump", &Controller::IsInJump)
      .op("RefreshGMess", &Controller::RefreshGMess)
      .op("SetJumpNum", &Controller::SetJumpNum);
}

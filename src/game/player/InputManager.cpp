/*
 * Holds the button flags and, on each physics step, turns them into one run or stop request and a
 * fire request for the lead animal's Controller. Jump and sprint are passed on at once. Without a
 * lead animal the requests do nothing.
 */
#include "game/player/InputManager.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/player/AnimationCtr.h"
#include "game/player/Controller.h"
#include "game/core/GameLookups.h"

using Game::LeadController;

void InputManager::on_start() {
  if (IsInstance()) EventManager::AddEvent(Events::StartChangeLevel, this, &InputManager::StartChangeLevel);
}

// A button held into a level change would otherwise keep driving the animal until its release is
// heard.
void InputManager::StartChangeLevel() {
  RightDown = false;
  LeftDown = false;
  FireDown = false;
}

void InputManager::on_fixed_step() {
  // Only the registered instance acts, so a duplicate cannot add a second run step.
  if (!IsInstance()) return;
  Controller* c = LeadController();
  if (!c || !c->BeControlled) return;
  // Code 0 runs towards the level's -x and code 1 towards +x, which every level's camera shows as
  // screen right: the level screen puts code 1 on its right-hand button.
  if (RightDown && !LeftDown)
    Run(-1);
  else if (LeftDown && !RightDown)
    Run(1);
  else
    Stop();
  // Asked on every step while held; the Controller's cooldown decides when a shot starts.
  if (FireDown) c->Fire();
}

void InputManager::Run(int direction) {
  if (Controller* c = LeadController()) c->Run(direction);
}

void InputManager::Stop() {
  if (Controller* c = LeadController()) c->StopRun();
}

void InputManager::Jump() {
  if (Controller* c = LeadController()) c->Jump();
  // Controller::Jump sets IsInJump first, which keeps Idle from replacing this state while
  // standing.
  if (AnimationCtr* a = Game::LeadAnimation()) a->PlayAnimation("Jump_start", -1);
}

void InputManager::Sprint() {
  if (Controller* c = LeadController()) c->Sprint();
}

void RegisterInputManager(engine::Registry& registry) {
  registry.add<InputManager>("InputManager")
      .singleton(&InputManager::instance)
      .field("IsTouch", &InputManager::IsTouch)
      .field("TouchPosition", &InputManager::TouchPosition)
      .field("RightDown", &InputManager::RightDown)
      .field("LeftDown", &InputManager::LeftDown)
      .field("FireDown", &InputManager::FireDown)
      .op("Run", &InputManager::Run)
      .op("Stop", &InputManager::Stop)
      .op("Jump", &InputManager::Jump)
      .op("Sprint", &InputManager::Sprint);
}

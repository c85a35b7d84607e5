#include "game/player/InputManager.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

void InputManager::on_start() {
  if (IsInstance()) EventManager::AddEvent(Events::GameOver, this, &InputManager::GameOver);
}

void InputManager::GameOver() {}

void RegisterInputManager(engine::Registry& registry) {
  registry.add<InputManager>("InputManager")
      .singleton(&InputManager::instance)
      .field("IsTouch", &InputManager::IsTouch)
      .field("TouchPosition", &InputManager::TouchPosition)
      .field("RightDown", &InputManager::RightDown)
      .field("LeftDown", &InputManager::LeftDown)
      .field("FireDown", &InputManager::FireDown);
}

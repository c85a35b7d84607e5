/*
 * Translates the level's buttons into held flags, direct requests or the active skill event.
 * Movement and fire flags wait for the input manager's next physics step, while jump, sprint and
 * skill act on the press. Sprint and skill first ask the cooldown on the button's mask.
 */
#include "game/player/MainButton.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/player/InputManager.h"
#include "game/core/Cooldown.h"
#include "game/core/GameLookups.h"

namespace {
// Other codes are ignored.
void SetFlag(int code, bool held) {
  InputManager* in = InputManager::instance;
  if (!in) return;
  switch (code) {
    case 0:
      in->RightDown = held;
      break;
    case 1:
      in->LeftDown = held;
      break;
    case 2:
      in->FireDown = held;
      break;
    default:
      break;
  }
}
}  // namespace

void MainButton::ButtonDown(int RorL) { SetFlag(RorL, true); }

void MainButton::ButtonUp(int RorL) { SetFlag(RorL, false); }

void MainButton::Jump() {
  if (InputManager::instance) InputManager::instance->Jump();
}

// A button without a CDMask child has no cooldown and can act on every press. The class is written
// ::Cooldown because this method hides its name.
Cooldown* MainButton::Cooldown() const {
  engine::Transform* mask = transform().find("CDMask");
  return mask ? mask->game_object().get<::Cooldown>() : nullptr;
}

void MainButton::Sprint() {
  ::Cooldown* cd = Cooldown();
  if (cd && !cd->CanDo()) return;
  if (InputManager::instance) InputManager::instance->Sprint();
  if (cd)
    if (Information* info = Game::LeadInformation()) cd->ResetCd(info->冲刺CD);
}

void MainButton::ActiveSkill() {
  ::Cooldown* cd = Cooldown();
  if (cd && !cd->CanDo()) return;
  EventManager::DispatchEvent(Events::ActiveSkill);
  if (cd)
    if (Information* info = Game::LeadInformation()) cd->ResetCd(info->主动技能CD);
}

void MainButton::Fire() {
  // Goes around FireDown for a single shot, still held back by CanFire.
  if (Controller* c = Game::LeadController()) c->Fire();
}

void RegisterMainButton(engine::Registry& registry) {
  registry.add<MainButton>("MainButton")
      .op("ButtonDown", &MainButton::ButtonDown)
      .op("ButtonUp", &MainButton::ButtonUp)
      .op("Jump", &MainButton::Jump)
      .op("Sprint", &MainButton::Sprint)
      .op("ActiveSkill", &MainButton::ActiveSkill)
      .op("Fire", &MainButton::Fire);
}

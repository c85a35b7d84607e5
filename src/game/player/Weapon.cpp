/*
 * Hands its muzzle reference to the player manager on creation; without a manager it does nothing.
 */
#include "game/player/Weapon.h"

#include "engine/registry.h"
#include "game/player/PlayerManager.h"

void Weapon::on_create() {
  if (PlayerManager::instance) PlayerManager::instance->SetGun(GunPos);
}

void RegisterWeapon(engine::Registry& registry) {
  registry.add<Weapon>("Weapon").field("GunPos", &Weapon::GunPos);
}

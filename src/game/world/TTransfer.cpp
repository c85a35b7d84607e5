/*
 * Moves the portal to one random candidate on start, then raises ShowBossButton with true or false
 * as a MainPlayer collider enters or leaves its trigger.
 */
#include "game/world/TTransfer.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

void TTransfer::on_start() {
  // With no candidates the portal stays where it was set, and no index is drawn.
  if (Position.empty()) return;
  int k = engine().random().range(0, int(Position.size()));
  transform().set_position(Position[size_t(k)]);
}

void TTransfer::on_trigger_enter(engine::GameObject& other) {
  if (other.tag() == "MainPlayer") EventManager::DispatchEvent(Events::ShowBossButton, true);
}

void TTransfer::on_trigger_exit(engine::GameObject& other) {
  if (other.tag() == "MainPlayer") EventManager::DispatchEvent(Events::ShowBossButton, false);
}

void RegisterTTransfer(engine::Registry& registry) {
  registry.add<TTransfer>("TTransfer").field("Position", &TTransfer::Position);
}

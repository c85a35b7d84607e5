#include "game/skills/TailManager.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

void TailManager::on_create() { EventManager::AddEvent(Events::GameOver, this, &TailManager::GameOver); }

void TailManager::on_destroy() { EventManager::RemoveEvent(Events::GameOver, this, &TailManager::GameOver); }

void TailManager::RefreshTail() { ++refreshCount; }

void TailManager::GameOver() { IdList.clear(); }

void RegisterTailManager(engine::Registry& registry) {
  registry.add<TailManager>("TailManager")
      .field("IdList", &TailManager::IdList)
      .property("RefreshCount", [](const TailManager& t) { return t.RefreshCount(); })
      .op("RefreshTail", &TailManager::RefreshTail);
}

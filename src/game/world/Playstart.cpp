#include "game/world/Playstart.h"

#include "engine/registry.h"
#include "game/core/GameLookups.h"
#include "game/skills/TailManager.h"

void Playstart::on_start() {
  if (Position.empty()) return;
  engine::GameObject* lead = Game::LeadObject();
  if (!lead) return;
  int k = engine().random().range(0, int(Position.size()));
  lead->transform().set_position(Position[size_t(k)]);
  // The level placed the tail behind the lead animal when it loaded, before this first frame moved
  // the lead animal to its start: place it again, or it would sweep across the level to catch up.
  if (TailManager* tail = Game::LeadTail()) tail->RefreshTail();
}

void RegisterPlaystart(engine::Registry& registry) {
  registry.add<Playstart>("Playstart").field("Position", &Playstart::Position);
}

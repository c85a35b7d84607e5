#include "game/world/Playstart.h"

#include "engine/registry.h"
#include "game/core/GameLookups.h"

void Playstart::on_start() {
  if (Position.empty()) return;
  engine::GameObject* lead = Game::LeadObject();
  if (!lead) return;
  int k = engine().random().range(0, int(Position.size()));
  lead->transform().set_position(Position[size_t(k)]);
}

void RegisterPlaystart(engine::Registry& registry) {
  registry.add<Playstart>("Playstart").field("Position", &Playstart::Position);
}

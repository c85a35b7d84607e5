/*
 * Moves registered flyers by Speed times the fixed step, signed by Game::TimeRunDic. Flyers add
 * themselves on start, the fixed step walks the map, and the GameOver event empties it.
 */
#include "game/world/FlyerManager.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/world/Flyer.h"
#include "game/world/world_internal.h"

void FlyerManager::on_start() {
  if (IsInstance()) EventManager::AddEvent(Events::GameOver, this, &FlyerManager::GameOver);
}

// The flyers go with their level's scene; only the registry is emptied.
void FlyerManager::GameOver() { FlyerDic.clear(); }

void FlyerManager::AddFlyer(engine::Ref<Flyer> flyer) {
  // emplace leaves an existing entry alone, so a flyer added twice still moves once per step.
  if (Flyer* f = flyer.get()) FlyerDic.emplace(f->instance_id(), flyer);
}

void FlyerManager::on_fixed_step() {
  if (!IsInstance()) return;
  float step = float(Game::TimeRunDic()) * engine().time().fixed_delta;
  for (auto& [id, ref] : FlyerDic) {
    Flyer* f = ref.get();
    // A reference that no longer resolves is passed over; its entry stays until GameOver.
    if (!f) continue;
    engine::Transform& t = f->transform();
    t.set_position(t.position() + f->Speed * step);
  }
}

void RegisterFlyerManager(engine::Registry& registry) {
  registry.add<FlyerManager>("FlyerManager")
      .singleton(&FlyerManager::instance)
      .property("FlyerDic", [](const FlyerManager& m) { return int(m.FlyerDic.size()); })
      .op("AddFlyer", &FlyerManager::AddFlyer);
}

// The registry of the props that skills drop into the level: it makes them from the "Prop" table and,
// once a second of game time, counts each one's ticks down, applies its effect when due and removes
// it when its time is up. The props of a level are forgotten when the next scene loads.
#pragma once

#include <map>

#include "engine/engine.h"
#include "engine/math.h"
#include "game/core/ManagerBase.h"

class PropTrigger;

class PropManager : public ManagerBase<PropManager> {
 public:
  std::map<int, engine::Ref<PropTrigger>> PropDic;  // by the PropTrigger's instance id

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  // Spawns the prop of record Id of the "Prop" table at the given place and registers it.
  void MadeProp(int Id, engine::Vec3 position, engine::Quat rotation);
  // The same with no rotation (the console's form).
  void MadePropAt(int Id, engine::Vec3 position) { MadeProp(Id, position, engine::Quat{}); }
  void AddProp(PropTrigger* propTrigger);
  // Applies the prop's effect once to what is in its reach.
  void MainOperant(PropTrigger* propTrigger);
  // The one-second tick over every registered prop.
  void PropOperant();
};

void RegisterPropManager(engine::Registry& registry);

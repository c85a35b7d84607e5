// The home scene with a lead animal spawned from its template, and small pieces of level built in
// code around it.
#pragma once

#include <string>

#include "../../support/game_fixture.h"
#include "engine/physics/physics.h"
#include "game/core/MainManager.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/world/WallKind.h"

class WorldFixture : public GameFixture {
 protected:
  void SetUp() override {
    load("Start");
    PlayerManager::instance->NowChooseId = 1;
    PlayerManager::instance->MadeMainPlayer();
    e.step_frame(0);  // starts
    lead = PlayerManager::instance->GetMainPlayer().get();
    c = PlayerManager::instance->GetMainControl();
    info = PlayerManager::instance->GetInformation();
    ASSERT_TRUE(lead && c && info);
  }

  // Turns the game's gravity the way the game flow does (+1 normal, -1 upside down).
  void Gravity(int dic) {
    if (MainManager::instance->TimeRunDic != dic) MainManager::instance->ChangeTimeDuc(dic);
  }
  int Dic() const { return MainManager::instance->TimeRunDic; }

  // A box of the level: solid, or a trigger volume.
  engine::GameObject& Box(const std::string& name, engine::Vec3 centre, engine::Vec2 size,
                          bool trigger = false) {
    engine::GameObject& o = e.create_object(name);
    o.transform().set_position(centre);
    auto* box = o.add<engine::BoxCollider>();
    box->size = size;
    box->is_trigger = trigger;
    return o;
  }

  // One physics step of motion and contacts.
  void PhysicsStep() { e.step_frame(e.time().fixed_delta); }

  engine::GameObject* lead = nullptr;
  Controller* c = nullptr;
  Information* info = nullptr;
};

// The home scene with a lead animal, and enemies built in code from small templates of our own: a
// walker and a flyer, melee or ranged, with the states and the strike event the real ones carry.
#pragma once

#include <string>

#include "../world/world_fixture.h"
#include "engine/animation/animator.h"
#include "game/core/EventManager.h"
#include "game/enemies/AIMove.h"
#include "game/enemies/EnemyAttackParticle.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/EnemyManager.h"

class EnemyFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WriteEnemyContent();
    WorldFixture::SetUp();
    // The lead animal stands still far from everything unless a test moves it.
    lead->transform().set_position({100, 0, 0});
    // Far below and above what the tests do, so that a creature left to fall comes to rest there
    // instead of falling out of the level, which removes it; from x = -60 to 200.
    Floor(-60, 200, -15);
    Box("Ceiling", {70, 15.5f, 0}, {260, 1}).set_layer(e.layers().index("Obstacles"));
  }

  // Templates "Prefab/Enemy/TestWalker", "TestFlyer", "TestShooter" and a table "Enemy" of them.
  void WriteEnemyContent() {
    content.write("Prefab/Effect/TestStrike.json", R"J({"name": "TestStrike"})J");
    content.write("Prefab/Bullet/TestEnemyBullet.json", R"J({
      "name": "TestEnemyBullet",
      "components": [
        {"type": "Rigidbody", "use_gravity": false, "freeze_rotation": true},
        {"type": "CircleCollider", "radius": 0.1, "is_trigger": true},
        {"type": "EnemyBullet"}]})J");
    content.write("Prefab/Enemy/TestWalker.json", Template("TestWalker", false, false));
    content.write("Prefab/Enemy/TestFlyer.json", Template("TestFlyer", true, false));
    content.write("Prefab/Enemy/TestShooter.json", Template("TestShooter", false, true));
    content.write("Config/Enemy.json", R"J({
      "1": {"name": "TestWalker", "blood": 100, "damage": 10, "level": 1},
      "2": {"name": "TestFlyer", "blood": 50, "damage": 4, "level": 1},
      "3": {"name": "TestShooter", "blood": 60, "damage": 6, "level": 2},
      "4": {"name": "TestWalker", "blood": 200, "damage": 20, "level": 2}})J");
  }

  static std::string Template(const std::string& name, bool fly, bool ranged) {
    std::string strike = ranged ? R"J("combatRange": "远程", "BulletSpeed": 500, "攻击粒子特效": "Prefab/Bullet/TestEnemyBullet")J"
                                : R"J("combatRange": "近战", "攻击粒子特效": "Prefab/Effect/TestStrike")J";
    return R"J({
      "name": ")J" + name + R"J(", "tag": "Enemy", "layer": "Enemy",
      "components": [
        {"type": "Rigidbody", "use_gravity": )J" + std::string(fly ? "false" : "true") + R"J(, "freeze_rotation": true},
        {"type": "BoxCollider", "size": [0.8, 0.8]},
        {"type": "EnemyInformation", "MaxSpeed": 3},
        {"type": "PathRequester"},
        {"type": "AIMove", "CanFly": )J" + std::string(fly ? "true" : "false") + R"J(},
        {"type": "EnemyAttack粒子", )J" + strike + R"J(, "BulletPos": "Muzzle"},
        {"type": "Animator", "entry": "Walk", "states": [
          {"name": "Walk"}, {"name": "Fly"},
          {"name": "Hit", "loop": false, "length": 0.3},
          {"name": "Die", "loop": false, "length": 1},
          {"name": "Attack", "length": 1, "events": [{"time": 0.5, "call": "EnemyAttack粒子.AddDamageToPlayer()"}]}]}],
      "children": [
        {"name": "Muzzle", "position": [0, 0.25, 0.4]},
        {"name": "Reach", "components": [
          {"type": "BoxCollider", "size": [2.5, 1.5], "is_trigger": true},
          {"type": "EnemyAttack"}]}]})J";
  }

  // Spawns an enemy of `template_name` at `at` (not registered, no scaling).
  EnemyInformation* Spawn(const std::string& template_name, engine::Vec3 at) {
    engine::GameObject& o = e.instantiate(*engine::Resources::json("Prefab/Enemy/" + template_name),
                                          template_name, at, engine::Quat::euler({0, 90, 0}));
    return o.get<EnemyInformation>();
  }
  static AIMove* Move(EnemyInformation* i) { return i->game_object().get<AIMove>(); }
  static engine::Animator* Anim(EnemyInformation* i) { return i->game_object().get<engine::Animator>(); }
  static EnemyAttack粒子* Strike(EnemyInformation* i) { return i->game_object().get<EnemyAttack粒子>(); }

  // A floor of the level (layer "Obstacles") with its top at y = top.
  engine::GameObject& Floor(float x0, float x1, float top) {
    engine::GameObject& f = Box("Floor", {(x0 + x1) / 2, top - 0.5f, 0}, {x1 - x0, 1});
    f.set_layer(e.layers().index("Obstacles"));
    return f;
  }

  EnemyManager* Registry() const { return EnemyManager::instance; }
};

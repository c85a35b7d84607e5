// The enemy's strike, called by its attack animation at the blow: a melee enemy hurts the lead
// animal at once and shows a hit effect; a ranged one fires a bullet. Bullets and effects are kept in
// a small pool of this enemy's own.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/enemies/CombatRange.h"

class EnemyAttack粒子 : public engine::Component {
 public:
  CombatRange combatRange = CombatRange::近战;  // melee or ranged
  float BulletSpeed = 0;                        // force given to a fired bullet for one step
  engine::TemplateRef 攻击粒子特效;             // the bullet (ranged) or hit effect (melee)
  engine::Ref<engine::GameObject> BulletPos;    // the muzzle on the enemy
  float Damage = 0;                             // per strike; set by the spawner
  std::string SoundName = "Attack2";            // sound of the strike
  std::vector<engine::Ref<engine::GameObject>> BulletPoor;  // idle, deactivated objects

  void on_destroy() override;

  void AddDamageToPlayer();
  engine::GameObject* GetBullet();
  void AddBullet(engine::GameObject& g);
  // Returns `g` to the pool `time` seconds of game time later, unless this enemy is gone by then.
  void TimerToAddBullet(engine::Ref<engine::GameObject> g, float time);
};

void RegisterEnemyAttackParticle(engine::Registry& registry);

// Kind 17: a hit may set the enemy burning; every burning enemy takes an extra hit on one shared
// tick a second until its burn runs out.
#pragma once

#include <map>

#include "engine/codec.h"
#include "game/skills/SkillBase.h"

class EnemyInformation;

// One burning enemy.
struct DotStruct {
  engine::Ref<EnemyInformation> Enemy;  // reads as missing once the enemy's object is gone
  float ResidueTime = 0;                // burn left, in ticks of 1 s
};

class DOTDamageSkill : public SkillBase {
 public:
  float Probability = 0.15f;          // chance of lighting a burn per hit, 0 to 1
  float DotTime = 4;                  // ticks a burn lasts; also the effect's length in seconds
  std::map<int, DotStruct> EnemyDic;  // burning enemies by their object's instance id

  void on_start() override;
  void on_destroy() override;
  void AndOne() override;
  // On every ordinary hit, after its damage.
  void AddEnemy(EnemyInformation* enemy);
  // The shared tick: burns every enemy that still has burn left, then forgets the rest.
  void DOTDamage();
};

// The trigger volume around an enemy that notices the lead animal: while it stays inside the enemy
// stands and plays its attack; when it leaves the enemy turns to it and chases again.
#pragma once

#include "engine/animation/animator.h"
#include "engine/engine.h"

class AIMove;
class EnemyInformation;

class EnemyAttack : public engine::Component {
 public:
  engine::Ref<::AIMove> AIMove;            // the path follower on the object or an ancestor
  engine::Ref<engine::Animator> animator;  // the state machine, found the same way
  engine::Ref<EnemyInformation> info;      // the enemy's statistics, found the same way

  void on_start() override;
  void on_trigger_stay(engine::GameObject& other) override;
  void on_trigger_exit(engine::GameObject& other) override;

 private:
  void Find();
};

void RegisterEnemyAttack(engine::Registry& registry);

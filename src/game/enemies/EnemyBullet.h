// A ranged enemy's bullet: every step it looks back along its flight for the lead animal or an
// obstacle; on either it ends and goes back to its shooter's pool.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/physics/physics.h"

class EnemyBullet : public engine::Component {
 public:
  float Damage = 1;                                   // to the lead animal; 0 once dealt
  std::string SoundName;                              // played on impact
  std::string Shooter;                                // the kind of creature that shot it
  bool ShooterIsBoss = false;
  std::function<void(engine::GameObject&)> CallBack;  // on impact; the shooter's AddBullet
  engine::Ref<engine::Rigidbody> rigidbody;           // on the same object

  void on_start() override;
  void on_fixed_step() override;

 private:
  uint32_t looks_for_ = 0;  // the layers its ray looks for, named once
};

void RegisterEnemyBullet(engine::Registry& registry);

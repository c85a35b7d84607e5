// Every lead-animal bullet: a bullet that stops at the first enemy or obstacle its look-back ray finds
// (hurting one enemy, or every enemy around the impact), or a piercing one that hurts each enemy it
// touches and stops at anything else.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/physics/physics.h"

class PlayerBullet : public engine::Component {
 public:
  float Damage = 10;       // to each enemy hit
  std::string SoundName;   // played when an enemy is hit ("Sound/" + name)
  float Range = 2;         // radius of the area hit when IsAOE, world units
  bool IsAOE = false;      // hurts every enemy within Range of the impact
  bool IsPierce = false;   // flies through enemies, ends at anything else
  engine::Ref<engine::Rigidbody> rigidbody;  // the bullet's own body

  void on_start() override;
  void on_fixed_step() override;
  void on_trigger_enter(engine::GameObject& other) override;
  void on_contact_enter(const engine::Collision& collision) override;

 private:
  void Touch(engine::GameObject& other);
  void Strike(engine::GameObject& hit, engine::Vec3 at);
  bool spent_ = false;  // removed this frame: later hooks of the frame see it gone
  bool looked_ = false;  // the first look, from the shooter's middle, is done
  engine::Vec3 fired_from_;  // where the bullet came into the level
  // The layers its ray looks for and those its area hits, named once.
  uint32_t looks_for_ = 0;
  uint32_t enemies_ = 0;
};

void RegisterPlayerBullet(engine::Registry& registry);

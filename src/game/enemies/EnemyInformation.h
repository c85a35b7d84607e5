// Every enemy's statistics on the root of its object: health, the stun and slow it is under, death
// with the experience it pays, and its removal some seconds after dying.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/engine.h"

class AIMove;

class EnemyInformation : public engine::Component {
 public:
  // The health and the state that the movement, the attack and the bar read in every step and
  // frame come first, together.
  float bloodvolume = 100;         // current health; dying at or below 0 (set to MaxBlood on creation)
  bool CanDoAnyThing = true;       // false while stunned
  bool IsDead = false;             // the death sequence has run
  engine::Ref<AIMove> aimove;      // the path follower, set by it when it first runs
  float NeedTimeToDo = 0;          // stun time left, seconds of game time
  float NeedTimeToSlowRun = 0;     // slow time left, seconds of game time (runs only while stunned)
  float BeforeAniSpeed = 1;        // animation playback speed restored when a slow ends
  engine::Ref<engine::Animator> animator;  // the state machine on the object or an ancestor
  bool IsBoss = false;             // set by the spawner
  int ExpToPlayer = 10;            // experience paid to the lead animal on death
  float MaxBlood = 100;            // full health
  float MaxSpeed = 0;              // normal speed, world units per second

  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_destroy() override;

  // The ordinary hit: announces "EnemyDamaged" before its other effects.
  void AddDamage(float Damage);
  // A hit made by another hit's effect: no announcement, so effects never set each other off.
  void ExtraDamage(float Damage);
  void AddDamageByActiveSkill(float Damage) { AddDamage(Damage); }
  void RefreshBlood(float max);
  // Stuns for `f` seconds divided by the enemy's x scale; never shortens a stun running.
  void SetNotDoAnyThing(float f);
  // Speed and animation at `percent` (0 to 1) of normal for `duration` seconds of stunned time.
  void SlowDown(float percent, float duration);
  void Dead();
  bool CanDo() const { return CanDoAnyThing && !IsDead; }
  float GetBlood() const { return bloodvolume; }

 private:
  void Hit(float Damage, bool announce, float stun);
  engine::Animator* Animation();
  AIMove* Move();
};

void RegisterEnemyInformation(engine::Registry& registry);

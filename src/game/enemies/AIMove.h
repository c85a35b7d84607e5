// Moves an enemy towards its target along a route asked for once a second: flyers in every axis,
// walkers along x only; stands still while the enemy attacks.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "game/enemies/EnemyRoute.h"

class EnemyInformation;
class PathRequester;

class AIMove : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;   // what the enemy chases
  float Speed = 0;                          // world units per second; MaxSpeed when first enabled
  float NextWayPointDistance = 0.5f;        // way-point reached within this (walkers: twice), units
  bool AICt = true;                         // true: follow the route; false: stand and attack
  std::string LastAniName;                  // animation state movement or attack last played
  bool CanFly = true;                       // flyer or walker
  EnemyRoute path;                          // the latest route that came back without error
  int currentWaypoint = 0;                  // index of the way-point heading for
  bool reachedEndOfPath = false;
  engine::Ref<PathRequester> seeker;        // the route requester on the same object
  engine::Ref<engine::Animator> animator;   // the state machine on the object or an ancestor
  engine::Ref<EnemyInformation> info;       // the enemy's statistics
  bool NeedRFY = true;                      // armed while chasing; the first attack step hops once
  int NowForWard = 0;                       // +1 facing +x, -1 facing -x, 0 before any target

  void on_start() override;
  void on_fixed_step() override;
  void on_destroy() override;

  void SetTareget(engine::Ref<engine::GameObject> m_target);
  engine::Ref<engine::GameObject> GetTarget() const { return target; }
  void SetSpeed(float m_Speed) { Speed = m_Speed; }
  // Turns to face the sign of `i` if facing the other way.
  void SetDic(float i);
  void RefreshAni();
  void UpdatePath();
  void OnPathComplete(const EnemyRoute& p);
  // One movement step from Start towards End; returns the new position.
  engine::Vec3 AVGMove(engine::Vec3 Start, engine::Vec3 End);

 private:
  void Turn();
  void Play(const std::string& state);
  bool Halted() const;
  bool hasPath_ = false;
  int updateTimer_ = 0;
};

void RegisterAIMove(engine::Registry& registry);

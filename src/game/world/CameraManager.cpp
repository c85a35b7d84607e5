/*
 * Keeps the camera near the lead animal on each fixed step and hands a share of the motion to
 * RayManager. Sideways the camera is dragged at the edge of a band, while vertically it eases
 * after the animal. FallOut puts the camera back where on_start found it and calls PutBack on the
 * RayManager.
 */
#include "game/world/CameraManager.h"

#include <cmath>

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/player/Controller.h"
#include "game/core/GameLookups.h"
#include "game/player/PlayerManager.h"
#include "game/world/RayManager.h"

namespace {
// Half the width of the band the lead animal may move in without pushing the camera.
constexpr float kBand = 2;
// The lead animal may be this far above or below the camera before it eases after it.
constexpr float kSlack = 1;
// Speeds closer to zero than this are a standstill.
constexpr float kStill = 0.00001f;

engine::Ref<engine::GameObject> LeadAnimal() {
  engine::GameObject* lead = Game::LeadObject();
  return lead ? lead->ref() : engine::Ref<engine::GameObject>{};
}
}  // namespace

void CameraManager::on_start() {
  MainPlayer = LeadAnimal();
  start_ = transform().position();
  EventManager::AddEvent(Events::FallOut, this, &CameraManager::FallOut);
}

void CameraManager::on_destroy() { EventManager::RemoveEvent(Events::FallOut, this, &CameraManager::FallOut); }

void CameraManager::FallOut() {
  transform().set_position(start_);
  if (RayManager::instance) RayManager::instance->PutBack();
}

void CameraManager::on_fixed_step() {
  engine::GameObject* lead = MainPlayer.get();
  // With no animal at the start, or once it is gone, this step only looks for one; following
  // begins on the next.
  if (!lead) {
    MainPlayer = LeadAnimal();
    return;
  }
  const Controller* c = lead->get<Controller>();
  // Decides only whether RayManager is told; the camera follows even at a standstill, which a
  // missing Controller counts as.
  bool moving = c && c->Speed.length() >= kStill;
  engine::Vec3 player = lead->transform().position();
  float dt = engine().time().fixed_delta;
  ChangeX(player, moving, dt);
  ChangeY(player, moving, dt);
}

void CameraManager::ChangeX(engine::Vec3 player, bool moving, float dt) {
  engine::Transform& t = transform();
  engine::Vec3 cam = t.position();
  if (std::fabs(player.x - cam.x) <= kBand) return;
  // Leaves the animal exactly kBand away: with the animal at 10, a camera at 5 jumps to 8.
  cam.x = player.x > cam.x ? player.x - kBand : player.x + kBand;
  t.set_position(cam);
  if (!moving || !RayManager::instance) return;
  // The camera has already moved, so the difference is 2 or -2 and only the direction varies.
  RayManager::instance->ChangeX(dt * (player.x - cam.x) / time);
}

void CameraManager::ChangeY(engine::Vec3 player, bool moving, float dt) {
  engine::Transform& t = transform();
  engine::Vec3 cam = t.position();
  if (std::fabs(player.y - cam.y) <= kSlack) return;
  // Closes dt / time of the gap per step: a gap of 5 with dt 0.02 and time 1 moves the camera by
  // 0.1.
  cam.y += dt * (player.y - cam.y) / time;
  t.set_position(cam);
  if (!moving || !RayManager::instance) return;
  RayManager::instance->ChangeY(dt * (player.y - cam.y) / time);
}

void RegisterCameraManager(engine::Registry& registry) {
  registry.add<CameraManager>("CameraManager")
      .field("MainPlayer", &CameraManager::MainPlayer)
      .field("time", &CameraManager::time);
}

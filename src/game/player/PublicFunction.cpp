/*
 * Fires a special projectile from the lead animal's muzzle and maps rarity levels to colours.
 * TeshuFire spawns the template, turns it, pushes it along its own forward axis and then fills in
 * its PlayerBullet, so the turn has to come before the push.
 */
#include "game/player/PublicFunction.h"

#include "engine/physics/physics.h"
#include "game/core/GameLookups.h"
#include "game/player/Controller.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PlayerManager.h"

namespace {
// A special shot that meets nothing is gone after this long, seconds of game time.
constexpr float kShotLifetime = 20;
}  // namespace

engine::GameObject* PublicFunction::TeshuFire(const engine::TemplateRef& 子弹, float Speed, float Damage,
                                              const std::string& sound, float range, bool isAoe) {
  const engine::Json* tmpl = engine::Resources::json(子弹.path);
  if (!tmpl) throw engine::ContentError("projectile \"" + 子弹.path + "\" not found");
  PlayerManager* pm = PlayerManager::instance;
  engine::Vec3 gun = pm ? pm->GetGunPos() : engine::Vec3{};
  Controller* control = Game::LeadController();
  // Facing and run direction are multiplied: facing 1 with a run direction of -1 gives -1, hence
  // -90 degrees and a shot towards -x. Without a controller, facing counts as 1.
  int facing = control ? control->Direction : 1;
  int dic = Game::TimeRunDic();
  engine::Engine& e = engine::engine();
  engine::GameObject& shot = e.instantiate(*tmpl, 子弹.path, {gun.x, gun.y, 0}, engine::Quat::identity());
  // Looking along ±x with the world's up is a quarter turn about y.
  shot.transform().set_euler({0, facing * dic > 0 ? 90.0f : -90.0f, 0});
  if (auto* body = shot.get<engine::Rigidbody>())
    body->add_force(shot.transform().forward() * Speed, engine::ForceMode::Force);
  // A projectile without a PlayerBullet is still pushed if it has a body, but the damage, sound,
  // range and area flag passed in go unused.
  if (auto* bullet = shot.get<PlayerBullet>()) {
    bullet->Damage = Damage;
    bullet->SoundName = sound;
    bullet->Range = range;
    bullet->IsAOE = isAoe;
  }
  e.destroy(shot, kShotLifetime);
  return &shot;
}

engine::Color PublicFunction::GetColor(int Level) {
  switch (Level) {
    case 2: return {74 / 255.0f, 195 / 255.0f, 55 / 255.0f, 1};
    case 3: return {38 / 255.0f, 155 / 255.0f, 1, 1};
    case 4: return {116 / 255.0f, 50 / 255.0f, 191 / 255.0f, 1};
    case 5: return {1, 230 / 255.0f, 0, 1};
    default: return {1, 1, 1, 1};
  }
}

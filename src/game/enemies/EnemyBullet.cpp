#include "game/enemies/EnemyBullet.h"

#include "engine/registry.h"
#include "game/enemies/DamageSources.h"
#include "game/player/Information.h"
#include "game/world/SoundManager.h"

namespace {
// The look-back ray covers the stretch the bullet has just crossed, units.
constexpr float kLookBack = 2;
}  // namespace

void EnemyBullet::on_start() {
  if (auto* b = game_object().get<engine::Rigidbody>()) rigidbody = b->ref<engine::Rigidbody>();
  looks_for_ = engine().layers().mask({"MainPlayer", "Obstacles"});
}

void EnemyBullet::on_fixed_step() {
  engine::Rigidbody* body = rigidbody.get();
  if (!body) return;
  engine::Vec3 v = body->velocity;
  if (body->affected_by_gravity()) v = v + engine().gravity() * (body->gravity_scale * engine().time().fixed_delta);
  engine::Vec3 d = v.normalized();
  if (d.length() == 0) return;
  engine::Vec3 at = transform().position();
  auto hit = engine::Physics::raycast(at - d * kLookBack, d, kLookBack, looks_for_, false);
  if (!hit) return;
  if (hit->object->tag() == "MainPlayer" && Damage != 0) {
    if (auto* lead = hit->object->get_in_parent<Information>()) {
      HitByCreature by(Shooter, ShooterIsBoss);
      lead->AddDamage(Damage);
    }
    Damage = 0;
  }
  // The call back puts the bullet away at once, which would silence a sound of its own.
  if (SoundManager::instance) SoundManager::instance->PlayLooseEffect(SoundName);
  if (CallBack) {
    auto call = CallBack;
    call(game_object());
  }
}

void RegisterEnemyBullet(engine::Registry& registry) {
  registry.add<EnemyBullet>("EnemyBullet")
      .field("Damage", &EnemyBullet::Damage)
      .field("SoundName", &EnemyBullet::SoundName);
}
